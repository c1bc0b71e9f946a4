#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

// Reads a text file line by line or whole, as UTF-8. nullptr from open() is "nil".
class TextInputStream {
public:
    static std::unique_ptr<TextInputStream> open(const QByteArray& nativePath, int* error = nullptr);

    // The next line without its end ("\n", "\r\n" or "\r").
    QString ReadLine();
    QString ReadAll();
    bool EndOfFile() const { return m_position >= m_bytes.size(); }
    void Close() {}

private:
    TextInputStream() = default;
    QByteArray m_bytes;
    qsizetype m_position = 0;
};
