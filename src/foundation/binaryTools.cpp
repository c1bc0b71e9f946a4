/*
 * Writes integers and memory blocks as hexadecimal or binary digits. superhex and superbin read a
 * small block through valueOf and pass the number to digits, which adds no leading zeros; fixed
 * widths are made by the callers.
 */
#include "foundation/binaryTools.h"

#include <optional>

namespace binaryTools {

namespace {

// The block's one value as the 32 bits the number conversions show.
std::optional<quint32> valueOf(const MemoryBlock& block, bool unsignedRead)
{
    switch (block.Size()) {
    case 1:
        return block.Byte(0);
    case 2:
        // A signed read extends the sign to 32 bits: FFFE becomes FFFFFFFE, but stays FFFE when
        // read unsigned.
        return unsignedRead ? quint32(block.UInt16Value(0)) : quint32(qint32(block.Int16Value(0)));
    case 4:
        return block.UInt32Value(0);
    default:
        return std::nullopt;
    }
}

QString digits(quint32 value, int base)
{
    return QString::number(value, base).toUpper();
}

}

QString superhexLong(qint32 value)
{
    return digits(quint32(value), 16).rightJustified(8, QLatin1Char('0'));
}

// Keeps the low byte only: 5 gives "005" and then "05", while 300 is 12C and gives "2C".
QString superhexbyte(qint32 value)
{
    return (QStringLiteral("00") + digits(quint32(value), 16)).right(2);
}

QString superhex(const MemoryBlock& block, bool /*wholeBlock*/, bool unsignedRead)
{
    if (block.isNil())
        return QStringLiteral("-");
    const std::optional<quint32> value = valueOf(block, unsignedRead);
    return value ? digits(*value, 16) : QString();
}

QString superbin(const MemoryBlock& block, bool wholeBlock, bool unsignedRead)
{
    if (block.isNil())
        return QStringLiteral("-");
    if (wholeBlock) {
        if (block.Size() == 0)
            return QStringLiteral("0");
        QString bits;
        bits.reserve(block.Size() * 8);
        // Bytes are taken in storage order, whatever the block's byte order: 01 80 gives
        // "0000000110000000".
        for (qint64 offset = 0; offset < block.Size(); ++offset)
            bits += digits(block.Byte(offset), 2).rightJustified(8, QLatin1Char('0'));
        return bits;
    }
    const std::optional<quint32> value = valueOf(block, unsignedRead);
    return value ? digits(*value, 2) : QString();
}

}
