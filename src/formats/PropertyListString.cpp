/*
 * Turns one string into a binary property list that holds nothing else, and reads such a list
 * back. Encoding writes front to back, so the table's position is known by the time the trailer
 * has to name it. Decoding goes the other way: the trailer leads to the offset table, the table to
 * the top object, and the object's marker to the length and the characters. Positions read from
 * the bytes are checked before they are followed, and text is assigned only after the last check,
 * so a failure leaves it as it was.
 */
#include "formats/PropertyListString.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/ResultCodes.h"

#include <cstdint>

namespace PropertyListString {

namespace {

constexpr int kMagicSize = 8;
constexpr int kTrailerSize = 32;
constexpr int kOffsetSizeAt = 6;                 // in the trailer
constexpr char kMagic[] = "bplist00";
constexpr int kAsciiString = 0x5;
constexpr int kUtf16String = 0x6;
constexpr int kInteger = 0x1;

// The marker's low nibble holds a count below 15; 15 means an integer object follows.
void writeMarker(ByteWriter& out, int kind, qsizetype count)
{
    if (count < 15) {
        out.u8(static_cast<std::uint8_t>((kind << 4) | int(count)));
        return;
    }
    // Twenty ASCII characters give 0x5F 0x10 0x14: the kind with nibble 15, the marker of a
    // one-byte integer, then 20. A count of exactly 15 needs this form too, as nibble 15 cannot
    // stand for itself.
    out.u8(static_cast<std::uint8_t>((kind << 4) | 0xF));
    if (count <= 0xFF)
        out.u8(0x10).u8(static_cast<std::uint8_t>(count));
    else if (count <= 0xFFFF)
        out.u8(0x11).u16(static_cast<std::uint16_t>(count));
    else
        out.u8(0x12).u32(static_cast<std::uint32_t>(count));
}

}

QByteArray encode(const QString& text)
{
    QByteArray out;
    ByteWriter writer(out);
    // The size is passed because the array also has a terminating zero, which must not reach the
    // output.
    writer.bytes(QByteArrayView(kMagic, kMagicSize));
    // Empty text stays ASCII and becomes the lone marker 0x50.
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        writeMarker(writer, kAsciiString, text.size());
        writer.bytes(text.toLatin1());
    } else {
        writeMarker(writer, kUtf16String, text.size());
        for (const QChar c : text)
            writer.u16(c.unicode());
    }
    const qsizetype tableAt = out.size();
    // The text "AB" fills bytes 8 to 10, so the table starts at 11 and its one entry takes one
    // byte.
    const int offsetSize = tableAt <= 0xFF ? 1 : (tableAt <= 0xFFFF ? 2 : 4);
    writer.writeUnsigned(offsetSize, kMagicSize);    // the one object follows the magic
    writer.zeros(6)
        .u8(static_cast<std::uint8_t>(offsetSize))
        .u8(1)                                       // object reference size
        .u64(1)                                      // one object
        .u64(0)                                      // the top object is the first
        .u64(std::uint64_t(tableAt));
    return out;
}

int decode(const QByteArray& bytes, QString& text)
{
    const qsizetype size = bytes.size();
    if (size < kMagicSize + kTrailerSize || !bytes.startsWith(kMagic))
        return ResultCodes::kDamagedFork;
    const qsizetype trailer = size - kTrailerSize;
    ByteReader in(bytes);
    const int offsetSize = in.seek(trailer + kOffsetSizeAt).u8();
    in.skip(1);                                      // object reference size
    const std::uint64_t count = in.u64();
    const std::uint64_t top = in.u64();
    // These values may be anything up to 64 bits, so the check below divides the room left by the
    // entry size before it multiplies top, which could otherwise wrap round.
    const std::uint64_t tableAt = in.u64();
    // The offset table lies between the magic and the trailer, the objects before it.
    if (!in.ok() || offsetSize < 1 || offsetSize > 8 || top >= count || tableAt < std::uint64_t(kMagicSize)
        || tableAt > std::uint64_t(trailer) || top > (std::uint64_t(trailer) - tableAt) / std::uint64_t(offsetSize)
        || std::uint64_t(offsetSize) > std::uint64_t(trailer) - tableAt - top * std::uint64_t(offsetSize))
        return ResultCodes::kDamagedFork;
    const std::uint64_t objectAt = in.seek(qsizetype(tableAt + top * std::uint64_t(offsetSize))).readUnsigned(offsetSize);
    if (!in.ok() || objectAt < std::uint64_t(kMagicSize) || objectAt >= tableAt)
        return ResultCodes::kDamagedFork;
    // This reader ends where the table begins, so a string whose length runs into the table or the
    // trailer is refused.
    ByteReader object(QByteArrayView(bytes).first(qsizetype(tableAt)));
    const int marker = object.seek(qsizetype(objectAt)).u8();
    const int kind = marker >> 4;
    std::uint64_t length = marker & 0xF;
    if (kind != kAsciiString && kind != kUtf16String)
        return ResultCodes::kDamagedFork;
    if (length == 0xF) {
        const int intMarker = object.u8();
        const int width = 1 << (intMarker & 0xF);
        if (!object.ok() || (intMarker >> 4) != kInteger || width > 8)
            return ResultCodes::kDamagedFork;
        length = object.readUnsigned(width);
        if (!object.ok())
            return ResultCodes::kDamagedFork;
    }
    const std::uint64_t unit = kind == kUtf16String ? 2 : 1;
    // Dividing the remaining bytes avoids doubling a length that may be close to the 64-bit limit.
    if (length > std::uint64_t(object.remaining()) / unit)
        return ResultCodes::kDamagedFork;
    if (kind == kAsciiString) {
        text = QString::fromLatin1(object.view(qsizetype(length)));
    } else {
        QString decoded;
        decoded.reserve(qsizetype(length));
        for (std::uint64_t i = 0; i < length; ++i)
            decoded += QChar(static_cast<char16_t>(object.u16()));
        text = decoded;
    }
    return 0;
}

}
