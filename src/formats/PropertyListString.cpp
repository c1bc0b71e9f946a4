#include "formats/PropertyListString.h"

#include "formats/ResultCodes.h"

#include <cstdint>

namespace PropertyListString {

namespace {

constexpr int kTrailerSize = 32;
constexpr char kMagic[] = "bplist00";

std::uint64_t readUnsigned(const QByteArray& bytes, qsizetype at, int width)
{
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void appendUnsigned(QByteArray& out, std::uint64_t value, int width)
{
    for (int i = width - 1; i >= 0; --i)
        out += char((value >> (8 * i)) & 0xFF);
}

// The marker's low nibble holds a count below 15; 15 means an integer object follows.
void appendMarker(QByteArray& out, int kind, qsizetype count)
{
    if (count < 15) {
        out += char((kind << 4) | int(count));
        return;
    }
    out += char((kind << 4) | 0xF);
    if (count <= 0xFF) {
        out += char(0x10);
        appendUnsigned(out, std::uint64_t(count), 1);
    } else if (count <= 0xFFFF) {
        out += char(0x11);
        appendUnsigned(out, std::uint64_t(count), 2);
    } else {
        out += char(0x12);
        appendUnsigned(out, std::uint64_t(count), 4);
    }
}

}

QByteArray encode(const QString& text)
{
    QByteArray out(kMagic, 8);
    bool ascii = true;
    for (const QChar c : text)
        ascii = ascii && c.unicode() < 0x80;
    if (ascii) {
        appendMarker(out, 0x5, text.size());
        out += text.toLatin1();
    } else {
        appendMarker(out, 0x6, text.size());
        for (const QChar c : text)
            appendUnsigned(out, c.unicode(), 2);
    }
    const qsizetype tableAt = out.size();
    const int offsetSize = tableAt <= 0xFF ? 1 : (tableAt <= 0xFFFF ? 2 : 4);
    appendUnsigned(out, 8, offsetSize);
    out += QByteArray(6, '\0');
    out += char(offsetSize);
    out += char(1);                      // object reference size
    appendUnsigned(out, 1, 8);           // one object
    appendUnsigned(out, 0, 8);           // the top object is the first
    appendUnsigned(out, std::uint64_t(tableAt), 8);
    return out;
}

int decode(const QByteArray& bytes, QString& text)
{
    const qsizetype size = bytes.size();
    if (size < 8 + kTrailerSize || !bytes.startsWith(kMagic))
        return ResultCodes::kDamagedFork;
    const qsizetype trailer = size - kTrailerSize;
    const int offsetSize = static_cast<unsigned char>(bytes[trailer + 6]);
    const std::uint64_t count = readUnsigned(bytes, trailer + 8, 8);
    const std::uint64_t top = readUnsigned(bytes, trailer + 16, 8);
    const std::uint64_t tableAt = readUnsigned(bytes, trailer + 24, 8);
    if (offsetSize < 1 || offsetSize > 8 || top >= count || tableAt > std::uint64_t(trailer)
        || top > (std::uint64_t(trailer) - tableAt) / std::uint64_t(offsetSize)
        || std::uint64_t(offsetSize) > std::uint64_t(trailer) - tableAt - top * std::uint64_t(offsetSize))
        return ResultCodes::kDamagedFork;
    const std::uint64_t objectAt = readUnsigned(bytes, qsizetype(tableAt + top * std::uint64_t(offsetSize)), offsetSize);
    if (objectAt < 8 || objectAt >= std::uint64_t(trailer))
        return ResultCodes::kDamagedFork;
    qsizetype at = qsizetype(objectAt);
    const int marker = static_cast<unsigned char>(bytes[at++]);
    const int kind = marker >> 4;
    std::uint64_t length = marker & 0xF;
    if (kind != 0x5 && kind != 0x6)
        return ResultCodes::kDamagedFork;
    if (length == 0xF) {
        if (at >= trailer)
            return ResultCodes::kDamagedFork;
        const int intMarker = static_cast<unsigned char>(bytes[at++]);
        const int width = 1 << (intMarker & 0xF);
        if ((intMarker >> 4) != 0x1 || width > 8 || width > trailer - at)
            return ResultCodes::kDamagedFork;
        length = readUnsigned(bytes, at, width);
        at += width;
    }
    const std::uint64_t unit = kind == 0x6 ? 2 : 1;
    if (length > std::uint64_t(trailer - at) / unit)
        return ResultCodes::kDamagedFork;
    if (kind == 0x5) {
        text = QString::fromLatin1(bytes.mid(at, qsizetype(length)));
    } else {
        QString decoded;
        decoded.reserve(qsizetype(length));
        for (std::uint64_t i = 0; i < length; ++i)
            decoded += QChar(static_cast<char16_t>(readUnsigned(bytes, at + qsizetype(2 * i), 2)));
        text = decoded;
    }
    return 0;
}

}
