#pragma once

#include "formats/ByteReader.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// Appends integers, byte runs and Pascal strings to a byte array it does not own, and patches
// them into bytes already there. A patch that does not fit inside the array changes nothing
// and makes the writer fail; like ByteReader's, the failure is sticky and asked with ok().
class ByteWriter {
public:
    explicit ByteWriter(QByteArray& target, ByteOrder order = ByteOrder::BigEndian)
        : m_target(target), m_order(order)
    {
    }

    ByteOrder order() const { return m_order; }
    void setOrder(ByteOrder order) { m_order = order; }
    qsizetype size() const { return m_target.size(); }
    bool ok() const { return m_ok; }

    ByteWriter& u8(std::uint8_t value) { return writeUnsigned(1, value); }
    ByteWriter& u16(std::uint16_t value) { return writeUnsigned(2, value); }
    ByteWriter& u24(std::uint32_t value) { return writeUnsigned(3, value); }
    ByteWriter& u32(std::uint32_t value) { return writeUnsigned(4, value); }
    ByteWriter& u64(std::uint64_t value) { return writeUnsigned(8, value); }
    ByteWriter& i16(std::int16_t value) { return u16(static_cast<std::uint16_t>(value)); }
    ByteWriter& i32(std::int32_t value) { return u32(static_cast<std::uint32_t>(value)); }
    // The low width bytes (1 to 8) of value in the writer's order; any other width fails.
    ByteWriter& writeUnsigned(int width, std::uint64_t value);
    ByteWriter& bytes(QByteArrayView bytes);
    ByteWriter& zeros(qsizetype count);
    // One length byte, then at most capacity (0 to 255) of the bytes.
    ByteWriter& pascalString(QByteArrayView bytes, int capacity = 255);

    // Overwrite bytes already in the array, at offset.
    bool patchU8(qsizetype offset, std::uint8_t value) { return patchUnsigned(offset, 1, value); }
    bool patchU16(qsizetype offset, std::uint16_t value) { return patchUnsigned(offset, 2, value); }
    bool patchU32(qsizetype offset, std::uint32_t value) { return patchUnsigned(offset, 4, value); }
    bool patchU64(qsizetype offset, std::uint64_t value) { return patchUnsigned(offset, 8, value); }
    bool patchUnsigned(qsizetype offset, int width, std::uint64_t value);
    bool patchBytes(qsizetype offset, QByteArrayView bytes);

    // The encoding of one integer, for callers that hand the bytes on.
    static QByteArray encodeUnsigned(int width, std::uint64_t value, ByteOrder order = ByteOrder::BigEndian);

private:
    bool fits(qsizetype offset, qsizetype count) const;
    static void put(char* at, int width, std::uint64_t value, ByteOrder order);

    QByteArray& m_target;
    ByteOrder m_order = ByteOrder::BigEndian;
    bool m_ok = true;
};
