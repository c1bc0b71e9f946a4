#pragma once

#include "text/TextDecoding.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A whole text file's bytes as the plain-text field holds them (TextDecoding in one chunk): "\n"
// line ends in the text, with the encoding and the line end the bytes had, so that a save writes
// the text back the way it was read, and where each character sits in those bytes.
struct TextBytes {
    QString text;
    TextDecoding::Encoding encoding = TextDecoding::Encoding::Utf8;
    TextDecoding::LineEnd lineEnd = TextDecoding::LineEnd::LF;

    static TextBytes decode(const QByteArray& bytes);
    // text in this encoding with this line end.
    QByteArray encode(const QString& text) const;
    // Where each character of text starts in encode(text), and its end as the last entry.
    QList<qint64> byteOffsets(const QString& text) const;
};
