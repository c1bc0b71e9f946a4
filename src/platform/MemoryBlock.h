#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// A zero-filled block of bytes with big-endian accessors (LittleEndian switches them), the
// program's way to exchange binary records. A default block is nil. Reads outside the block
// give 0 and writes outside it change nothing: the caller's offset comes from a layout table,
// and a wrong one must not touch memory beyond the block.
class MemoryBlock {
public:
    MemoryBlock() = default;                       // nil
    explicit MemoryBlock(qint64 size);             // zero-filled; nil when size < 0 or no memory
    static MemoryBlock fromBytes(const QByteArray& bytes);

    bool isNil() const { return m_nil; }
    qint64 Size() const { return m_bytes.size(); }
    bool LittleEndian = false;

    std::uint8_t Byte(qint64 offset) const;
    void setByte(qint64 offset, std::uint8_t value);
    std::int16_t Int16Value(qint64 offset) const;
    std::uint16_t UInt16Value(qint64 offset) const;
    std::int32_t Int32Value(qint64 offset) const;
    std::uint32_t UInt32Value(qint64 offset) const;
    std::int64_t Int64Value(qint64 offset) const;
    std::uint64_t UInt64Value(qint64 offset) const;
    void setInt16Value(qint64 offset, std::int16_t value);
    void setUInt16Value(qint64 offset, std::uint16_t value);
    void setInt32Value(qint64 offset, std::int32_t value);
    void setUInt32Value(qint64 offset, std::uint32_t value);
    void setInt64Value(qint64 offset, std::int64_t value);
    void setUInt64Value(qint64 offset, std::uint64_t value);

    // Raw bytes; a read past the end gives what there is.
    QByteArray StringValue(qint64 offset, qint64 length) const;
    void setStringValue(qint64 offset, const QByteArray& bytes);
    // A Pascal string: one length byte, then the bytes.
    QByteArray PString(qint64 offset) const;
    void setPString(qint64 offset, const QByteArray& bytes, int capacity = 255);

    const QByteArray& bytes() const { return m_bytes; }

    friend bool operator==(const MemoryBlock& a, const MemoryBlock& b)
    {
        return a.m_nil == b.m_nil && a.m_bytes == b.m_bytes;
    }

private:
    bool fits(qint64 offset, qint64 width) const;
    std::uint64_t readUnsigned(qint64 offset, int width) const;
    void writeUnsigned(qint64 offset, int width, std::uint64_t value);

    QByteArray m_bytes;
    bool m_nil = true;
};
