/*
 * Decodes the bytes at the cursor into numbers, bits and a string, and formats such values for
 * display. decode leaves multi-byte values unset when the window is too short, which number() then
 * renders as a dash.
 */
#include "hex/HexValues.h"

namespace HexValueDecoding {

namespace {

quint32 unsignedAt(QByteArrayView bytes, int count, bool littleEndian)
{
    quint32 value = 0;
    for (int i = 0; i < count; ++i) {
        // Takes the most significant byte first: 01 02 gives 258 big-endian and 513 little-endian.
        const quint32 b = quint8(bytes[littleEndian ? count - 1 - i : i]);
        value = (value << 8) | b;
    }
    return value;
}

}

HexValues decode(QByteArrayView window, bool littleEndian, bool pstring)
{
    HexValues out;
    if (window.isEmpty())
        return out;
    window = window.first(std::min<qsizetype>(window.size(), kWindow));
    out.byte = quint8(window[0]);
    out.character = QByteArray(1, window[0]);
    out.bits = QString::number(out.byte, 2);
    if (window.size() >= 2) {
        const quint32 u = unsignedAt(window, 2, littleEndian);
        out.ushortValue = int(u);
        // The narrowing cast brings in the sign: 65534 becomes -2.
        out.shortValue = int(qint16(quint16(u)));
    }
    if (window.size() >= 4) {
        const quint32 u = unsignedAt(window, 4, littleEndian);
        out.ulongValue = qint64(u);
        out.longValue = qint64(qint32(u));
    }
    if (pstring) {
        const int length = quint8(window[0]);
        // The length byte may promise more than is there: 5 with 3 bytes following yields those 3.
        out.string = window.sliced(1).first(std::min<qsizetype>(length, window.size() - 1)).toByteArray();
    } else {
        const qsizetype zero = window.indexOf('\0');
        out.string = (zero < 0 ? window : window.first(zero)).toByteArray();
    }
    return out;
}

QString shown(const QByteArray& bytes, int maxBytes)
{
    QString text;
    const qsizetype count = std::min<qsizetype>(bytes.size(), std::max(maxBytes, 0));
    text.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const auto b = quint8(bytes[i]);
        text.append(b >= 32 && b <= 127 ? QChar(b) : QChar(u'.'));
    }
    return text;
}

QString number(const std::optional<qint64>& value)
{
    return value ? QString::number(*value) : QStringLiteral("-");
}

}
