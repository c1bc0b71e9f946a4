#include "text/TextBytes.h"

#include "formats/MacRoman.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

QByteArray firstLineEnd(const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            return "\n";
        if (bytes[i] == '\r')
            return i + 1 < bytes.size() && bytes[i + 1] == '\n' ? "\r\n" : "\r";
    }
    return "\n";
}

bool isUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = decoder.decode(bytes);
    return !decoder.hasError();
}

}

TextBytes TextBytes::decode(const QByteArray& bytes)
{
    TextBytes out;
    out.lineEnd = firstLineEnd(bytes);
    if (isUtf8(bytes)) {
        out.text = QString::fromUtf8(bytes);
    } else {
        out.encoding = QString::fromLatin1(kMacRoman);
        out.text = MacRoman::decode(bytes);
    }
    // Every line end becomes one "\n", CR LF included, whatever mix the file holds.
    out.text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

QByteArray TextBytes::encode(const QString& text) const
{
    QString withEnds = text;
    // A document's paragraph separators are line ends too.
    withEnds.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    QByteArray bytes = encoding == QLatin1String(kMacRoman) ? MacRoman::encode(withEnds) : withEnds.toUtf8();
    if (lineEnd != "\n")
        bytes.replace('\n', lineEnd);
    return bytes;
}

QList<qint64> TextBytes::byteOffsets(const QString& text) const
{
    const bool macRoman = encoding == QLatin1String(kMacRoman);
    QList<qint64> offsets;
    offsets.reserve(text.size() + 1);
    qint64 at = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        offsets.append(at);
        const QChar ch = text[i];
        if (ch == QLatin1Char('\n') || ch == QChar::ParagraphSeparator)
            at += lineEnd.size();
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
