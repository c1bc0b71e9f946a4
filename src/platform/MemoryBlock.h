#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// A zero-filled block of bytes with big-endian accessors (LittleEndian switches them), the
// program's way to exchange binary records. A default block is nil. An access outside the
// block never touches memory beyond it: a read gives 0 (a byte run what there is), a write
// changes nothing, and the fault is reported - lastError() answers for the latest access,
// outOfRange() stays true from the first fault until clearOutOfRange(). A caller whose offset
// or length comes from the bytes themselves asks before it trusts the value.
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

    // Raw bytes; a read past the end gives what there is (and is reported).
    QByteArray StringValue(qint64 offset, qint64 length) const;
    void setStringValue(qint64 offset, const QByteArray& bytes);
    // A Pascal string: one length byte, then the bytes.
    QByteArray PString(qint64 offset) const;
    void setPString(qint64 offset, const QByteArray& bytes, int capacity = 255);

    const QByteArray& bytes() const { return m_bytes; }

    // 0 when the latest access lay inside the block, else ResultCodes::kParamErr.
    int lastError() const { return m_lastError; }
    // True once any access reached outside the block, until clearOutOfRange().
    bool outOfRange() const { return m_outOfRange; }
    void clearOutOfRange();

    friend bool operator==(const MemoryBlock& a, const MemoryBlock& b)
    {
        return a.m_nil == b.m_nil && a.m_bytes == b.m_bytes;
    }

private:
    std::uint64_t readUnsigned(qint64 offset, int width) const;
    void writeUnsigned(qint64 offset, int width, std::uint64_t value);
    void report(bool inside) const;

    QByteArray m_bytes;
    bool m_nil = true;
    // What the accessors found; reads report too, so the state is kept aside of the bytes.
    mutable int m_lastError = 0;
    mutable bool m_outOfRange = false;
};
