/*
 * Reads a file's bytes as UTF-8 or, failing that, as Mac Roman, and keeps the encoding and line
 * end that encode needs to write text back. byteOffsets counts sizes without encoding anything, so
 * it must follow the same rules as encode.
 */
#include "text/TextBytes.h"

TextBytes TextBytes::decode(const QByteArray& bytes)
{
    TextBytes out;
    TextDecoding decoding;
    // Whole bytes that end inside a character are no UTF-8 either.
    if (!decoding.decode(bytes, true, out.text) || decoding.cutInsideCharacter()) {
        // An attempt that ended inside a character has already put text out, and the second
        // decoding would append to it.
        out.text.clear();
        decoding.reset(TextDecoding::Encoding::MacRoman);
        decoding.decode(bytes, true, out.text);
    }
    out.encoding = decoding.encoding();
    out.lineEnd = decoding.lineEnd();
    return out;
}

QByteArray TextBytes::encode(const QString& text) const
{
    QString withEnds = text;
    // A document's paragraph separators are line ends too.
    withEnds.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return TextDecoding::encode(withEnds, encoding, lineEnd);
}

QList<qint64> TextBytes::byteOffsets(const QString& text) const
{
    const bool macRoman = encoding == TextDecoding::Encoding::MacRoman;
    const qint64 lineEndSize = lineEnd == TextDecoding::LineEnd::CRLF ? 2 : 1;
    QList<qint64> offsets;
    offsets.reserve(text.size() + 1);
    // For "é", a line end and "b" in UTF-8 with CR LF, the offsets are 0, 2 and 4, and the end is
    // 5.
    qint64 at = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        offsets.append(at);
        const QChar ch = text[i];
        if (ch == QLatin1Char('\n') || ch == QChar::ParagraphSeparator)
            at += lineEndSize;
        else if (macRoman)
            at += 1;
        else if (ch.isHighSurrogate())
            at += i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 4 : 3;
        else if (ch.isLowSurrogate())
            at += i > 0 && text[i - 1].isHighSurrogate() ? 0 : 3;
        else
            at += ch.unicode() < 0x80 ? 1 : ch.unicode() < 0x800 ? 2 : 3;
    }
    offsets.append(at);
    return offsets;
}
