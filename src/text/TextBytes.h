#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// A text file's bytes as a text view holds them: "\n" line ends in the text, with the encoding
// and the line end the bytes had, so that a save writes the text back the way it was read.
// CR LF is one line end; a file without line ends is written with LF.
struct TextBytes {
    static constexpr const char* kUtf8 = "UTF-8";
    static constexpr const char* kMacRoman = "macintosh";

    QString text;
    QString encoding = QString::fromLatin1(kUtf8);   // UTF-8 when the bytes are valid UTF-8, else Mac OS Roman
    QByteArray lineEnd = "\n";                       // the first line end of the bytes

    static TextBytes decode(const QByteArray& bytes);
    // text in this encoding with this line end.
    QByteArray encode(const QString& text) const;
    // Where each character of text starts in encode(text), and its end as the last entry.
    QList<qint64> byteOffsets(const QString& text) const;
};
