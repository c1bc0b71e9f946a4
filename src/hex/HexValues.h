#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

// What the side panel shows of the bytes at the cursor. A value whose bytes would run past the
// end of the data has none and shows "-".
struct HexValues {
    int byte = 0;
    std::optional<int> shortValue, ushortValue;
    std::optional<qint64> longValue, ulongValue;
    QByteArray character;    // the byte itself, one byte
    QByteArray string;       // the string at the cursor, raw
    QString bits;            // the byte in binary digits, no leading zeros
};

namespace HexValueDecoding {

// The most bytes from the cursor that decode needs: a length byte and 255 bytes.
inline constexpr int kWindow = 256;

// Decodes window, the bytes from the cursor to at most kWindow on (fewer at the end of the
// data; not empty). pstring: a length byte and that many bytes, cut at the end; otherwise the
// bytes up to the first zero, or to the end of the window.
HexValues decode(QByteArrayView window, bool littleEndian, bool pstring);

// The panel's texts: at most maxBytes, every byte outside 32 to 127 shown as ".".
QString shown(const QByteArray& bytes, int maxBytes);
// "-" for a value the data cannot hold.
QString number(const std::optional<qint64>& value);

}
