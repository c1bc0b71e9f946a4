#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class BinaryStream;

// Writes text as UTF-8, either appended to a file (logs) or into a new file that replaces the
// old one at Close() (dropped without it, the old file stays). nullptr from the makers is "nil".
class TextOutputStream {
public:
    static std::unique_ptr<TextOutputStream> append(const QByteArray& nativePath, int* error = nullptr);
    static std::unique_ptr<TextOutputStream> create(const QByteArray& nativePath, int* error = nullptr);
    ~TextOutputStream();
    TextOutputStream(const TextOutputStream&) = delete;
    TextOutputStream& operator=(const TextOutputStream&) = delete;

    int Write(const QString& text);
    int WriteLine(const QString& text);       // ends the line with "\n"
    int Close();

private:
    TextOutputStream() = default;
    int m_appendFd = -1;
    std::unique_ptr<BinaryStream> m_created;
};
