/*
 * Gives typed access to a byte block by turning each call into a bounded read or patch at an
 * offset. The integer accessors funnel through readUnsigned() and writeUnsigned(), which apply the
 * byte order and work in 64 bits; the wrappers only choose the width and sign. Each access ends in
 * report(), so the error state speaks for the latest one.
 */
#include "platform/MemoryBlock.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/ResultCodes.h"

#include <algorithm>
#include <limits>
#include <new>

namespace {

ByteOrder orderOf(bool littleEndian)
{
    return littleEndian ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
}

}

MemoryBlock::MemoryBlock(qint64 size)
{
    // A refused size leaves the block nil and empty, as a failed allocation does.
    if (size < 0 || size > std::numeric_limits<qsizetype>::max() / 2)
        return;
    try {
        m_bytes = QByteArray(static_cast<qsizetype>(size), '\0');
        m_nil = false;
    } catch (const std::bad_alloc&) {
        m_bytes.clear();
    }
}

// The block is not nil even when bytes is empty, unlike a default one.
MemoryBlock MemoryBlock::fromBytes(const QByteArray& bytes)
{
    MemoryBlock block;
    block.m_bytes = bytes;
    block.m_nil = false;
    return block;
}

// The error is overwritten by each access while the range flag latches: after a bad read and then
// a good one, lastError() is 0 and outOfRange() still true.
void MemoryBlock::report(bool inside) const
{
    m_lastError = inside ? 0 : ResultCodes::kParamErr;
    m_outOfRange = m_outOfRange || !inside;
}

void MemoryBlock::clearOutOfRange()
{
    m_outOfRange = false;
    m_lastError = 0;
}

std::uint64_t MemoryBlock::readUnsigned(qint64 offset, int width) const
{
    // The order is looked up on each access, so LittleEndian may change between two fields: bytes
    // 01 02 read as 258, or as 513 when it is set.
    ByteReader in(m_bytes, orderOf(LittleEndian));
    const std::uint64_t value = in.seek(offset).readUnsigned(width);
    report(in.ok());
    return value;
}

void MemoryBlock::writeUnsigned(qint64 offset, int width, std::uint64_t value)
{
    report(ByteWriter(m_bytes, orderOf(LittleEndian)).patchUnsigned(offset, width, value));
}

std::uint8_t MemoryBlock::Byte(qint64 offset) const
{
    return static_cast<std::uint8_t>(readUnsigned(offset, 1));
}

void MemoryBlock::setByte(qint64 offset, std::uint8_t value) { writeUnsigned(offset, 1, value); }

std::int16_t MemoryBlock::Int16Value(qint64 offset) const
{
    // The cast back to the signed type restores the sign: 65534 becomes -2.
    return static_cast<std::int16_t>(readUnsigned(offset, 2));
}

std::uint16_t MemoryBlock::UInt16Value(qint64 offset) const
{
    return static_cast<std::uint16_t>(readUnsigned(offset, 2));
}

std::int32_t MemoryBlock::Int32Value(qint64 offset) const
{
    return static_cast<std::int32_t>(readUnsigned(offset, 4));
}

std::uint32_t MemoryBlock::UInt32Value(qint64 offset) const
{
    return static_cast<std::uint32_t>(readUnsigned(offset, 4));
}

std::int64_t MemoryBlock::Int64Value(qint64 offset) const
{
    return static_cast<std::int64_t>(readUnsigned(offset, 8));
}

std::uint64_t MemoryBlock::UInt64Value(qint64 offset) const { return readUnsigned(offset, 8); }

void MemoryBlock::setInt16Value(qint64 offset, std::int16_t value)
{
    // Goes through the unsigned type of the same width so that the sign does not spread over 64
    // bits: -2 is passed as 0xFFFE.
    writeUnsigned(offset, 2, static_cast<std::uint16_t>(value));
}

void MemoryBlock::setUInt16Value(qint64 offset, std::uint16_t value) { writeUnsigned(offset, 2, value); }

void MemoryBlock::setInt32Value(qint64 offset, std::int32_t value)
{
    writeUnsigned(offset, 4, static_cast<std::uint32_t>(value));
}

void MemoryBlock::setUInt32Value(qint64 offset, std::uint32_t value) { writeUnsigned(offset, 4, value); }

void MemoryBlock::setInt64Value(qint64 offset, std::int64_t value)
{
    writeUnsigned(offset, 8, static_cast<std::uint64_t>(value));
}

void MemoryBlock::setUInt64Value(qint64 offset, std::uint64_t value) { writeUnsigned(offset, 8, value); }

QByteArray MemoryBlock::StringValue(qint64 offset, qint64 length) const
{
    ByteReader in(m_bytes);
    in.seek(offset);
    if (!in.ok() || length < 0) {
        report(false);
        return {};
    }
    // A run past the end gives what there is, and is reported.
    const bool inside = length <= in.remaining();
    report(inside);
    // With 10 bytes, offset 8 and length 5, the last 2 bytes are returned.
    const qint64 available = std::min<qint64>(length, in.remaining());
    return available > 0 ? in.bytes(available) : QByteArray();
}

void MemoryBlock::setStringValue(qint64 offset, const QByteArray& bytes)
{
    report(ByteWriter(m_bytes).patchBytes(offset, bytes));
}

QByteArray MemoryBlock::PString(qint64 offset) const
{
    const std::uint8_t length = Byte(offset);
    // Tells a length byte outside the block from a true length of 0; Byte() has just set the error
    // afresh, so older faults do not count.
    if (m_lastError != 0)
        return {};
    return StringValue(offset + 1, length);
}

void MemoryBlock::setPString(qint64 offset, const QByteArray& bytes, int capacity)
{
    // Built aside and patched in as one run, so a string that does not fit leaves the old length
    // byte alone too.
    QByteArray pascal;
    ByteWriter(pascal).pascalString(bytes, capacity);
    report(ByteWriter(m_bytes).patchBytes(offset, pascal));
}
