#include "platform/MemoryBlock.h"

#include <algorithm>
#include <limits>
#include <new>

MemoryBlock::MemoryBlock(qint64 size)
{
    if (size < 0 || size > std::numeric_limits<qsizetype>::max() / 2)
        return;
    try {
        m_bytes = QByteArray(static_cast<qsizetype>(size), '\0');
        m_nil = false;
    } catch (const std::bad_alloc&) {
        m_bytes.clear();
    }
}

MemoryBlock MemoryBlock::fromBytes(const QByteArray& bytes)
{
    MemoryBlock block;
    block.m_bytes = bytes;
    block.m_nil = false;
    return block;
}

bool MemoryBlock::fits(qint64 offset, qint64 width) const
{
    return offset >= 0 && width <= m_bytes.size() && offset <= m_bytes.size() - width;
}

std::uint64_t MemoryBlock::readUnsigned(qint64 offset, int width) const
{
    if (!fits(offset, width))
        return 0;
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i) {
        const int index = LittleEndian ? width - 1 - i : i;
        value = (value << 8) | static_cast<std::uint8_t>(m_bytes[offset + index]);
    }
    return value;
}

void MemoryBlock::writeUnsigned(qint64 offset, int width, std::uint64_t value)
{
    if (!fits(offset, width))
        return;
    for (int i = width - 1; i >= 0; --i) {
        const int index = LittleEndian ? width - 1 - i : i;
        m_bytes[offset + index] = static_cast<char>(value & 0xFF);
        value >>= 8;
    }
}

std::uint8_t MemoryBlock::Byte(qint64 offset) const
{
    return static_cast<std::uint8_t>(readUnsigned(offset, 1));
}

void MemoryBlock::setByte(qint64 offset, std::uint8_t value) { writeUnsigned(offset, 1, value); }

std::int16_t MemoryBlock::Int16Value(qint64 offset) const
{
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
    if (offset < 0 || length <= 0 || offset >= m_bytes.size())
        return {};
    return m_bytes.mid(offset, std::min(length, m_bytes.size() - offset));
}

void MemoryBlock::setStringValue(qint64 offset, const QByteArray& bytes)
{
    if (!fits(offset, bytes.size()))
        return;
    std::copy(bytes.cbegin(), bytes.cend(), m_bytes.begin() + offset);
}

QByteArray MemoryBlock::PString(qint64 offset) const
{
    return StringValue(offset + 1, Byte(offset));
}

void MemoryBlock::setPString(qint64 offset, const QByteArray& bytes, int capacity)
{
    const qint64 length = std::min<qint64>(bytes.size(), std::clamp(capacity, 0, 255));
    if (!fits(offset, length + 1))
        return;
    setByte(offset, static_cast<std::uint8_t>(length));
    setStringValue(offset + 1, bytes.left(length));
}
