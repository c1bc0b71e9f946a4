/*
 * Reads and builds a record in one owned byte buffer. Sequential reads go through next or
 * c_string, which start a fresh reader at pos and move pos only on success; reads at an offset use
 * a reader of their own and touch no state. Numbers pass through ordered on the way in and out, so
 * a change of glittleendian affects later calls but not bytes already stored.
 */
#include "formats/ParseBlock.h"

#include "formats/ByteWriter.h"
#include "formats/TembryEndian.h"

#include <limits>

namespace {

std::int32_t saturated(std::uint64_t value)
{
    // A plain cast would turn values from 0x80000000 up negative; 0xFFFFFFFF comes back as
    // 2147483647 instead.
    constexpr std::uint64_t kLargest = std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(value > kLargest ? kLargest : value);
}

}

ParseBlock::ParseBlock(QByteArrayView bytes, bool littleEndian)
    : glittleendian(littleEndian), m_bytes(bytes.toByteArray())
{
}

ByteReader ParseBlock::readerAt(std::int64_t offset) const
{
    ByteReader reader{QByteArrayView(m_bytes)};
    // An offset equal to the size is accepted: it is the end position, where pos stands after the
    // last byte was read.
    if (offset < 0 || offset > m_bytes.size())
        reader.fail();
    else
        reader.seek(qsizetype(offset));
    return reader;
}

std::uint64_t ParseBlock::next(int width)
{
    ByteReader reader = readerAt(pos);
    const std::uint64_t value = reader.readUnsigned(width);
    if (!reader.ok()) {
        eof = true;
        return 0;
    }
    pos = std::int32_t(reader.position());
    return value;
}

std::uint32_t ParseBlock::ordered(std::uint32_t value, int width) const
{
    if (!glittleendian)
        return value;
    // Any width other than 2 is swapped as four bytes. In little-endian mode the bytes 34 12
    // arrive as 0x3412 and leave as 0x1234.
    return width == 2 ? TembryEndian::SESwapUShort(value) : TembryEndian::SESwapULong(value);
}

int ParseBlock::c_byte()
{
    return int(next(1));
}

int ParseBlock::c_UShort()
{
    return int(ordered(std::uint32_t(next(2)), 2));
}

std::int32_t ParseBlock::c_ULong()
{
    return saturated(ordered(std::uint32_t(next(4)), 4));
}

QByteArray ParseBlock::c_string(std::int64_t length)
{
    ByteReader reader = readerAt(pos);
    if (length < 0 || !reader.has(qsizetype(length))) {
        eof = true;
        return {};
    }
    const QByteArray bytes = reader.bytes(qsizetype(length));
    pos = std::int32_t(reader.position());
    return bytes;
}

QByteArray ParseBlock::c_SString()
{
    // The length is consumed first: when the text does not fit, eof is set and pos stays just past
    // the length. A length that cannot be read counts as 0 and gives an empty text.
    return c_string(c_UShort());
}

QByteArray ParseBlock::c_PString()
{
    return c_string(c_byte());
}

int ParseBlock::SuShort(std::int64_t offset) const
{
    ByteReader reader = readerAt(offset);
    return int(ordered(reader.u16(), 2));
}

std::int32_t ParseBlock::Sulong(std::int64_t offset) const
{
    ByteReader reader = readerAt(offset);
    return saturated(ordered(reader.u32(), 4));
}

void ParseBlock::a_appendbyte(std::uint32_t value)
{
    ByteWriter(m_bytes).u8(std::uint8_t(value));
}

void ParseBlock::a_appendUshort(std::uint32_t value)
{
    ByteWriter(m_bytes).u16(std::uint16_t(ordered(value & 0xFFFFu, 2)));
}

void ParseBlock::a_appendULong(std::uint32_t value)
{
    ByteWriter(m_bytes).u32(ordered(value, 4));
}

void ParseBlock::a_appendString(QByteArrayView bytes)
{
    ByteWriter(m_bytes).bytes(bytes);
}

void ParseBlock::SsetUshort(std::int64_t offset, std::uint32_t value)
{
    if (offset < 0 || offset > m_bytes.size())
        return;
    ByteWriter(m_bytes).patchU16(qsizetype(offset), std::uint16_t(ordered(value & 0xFFFFu, 2)));
}

void ParseBlock::Padd()
{
    if (m_bytes.size() % 2 != 0)
        a_appendbyte(0);
}

std::int32_t ParseBlock::instrB(QByteArrayView bytes) const
{
    return instrB(1, bytes);
}

std::int32_t ParseBlock::instrB(std::int64_t start, QByteArrayView bytes) const
{
    // start counts from 1 while the result counts from 0. To search on after a hit at offset 4,
    // pass 6, which begins at offset 5.
    if (start < 1 || start > m_bytes.size() + 1)
        return -1;
    const qsizetype at = QByteArrayView(m_bytes).indexOf(bytes, qsizetype(start - 1));
    return at < 0 || at > std::numeric_limits<std::int32_t>::max() ? -1 : std::int32_t(at);
}
