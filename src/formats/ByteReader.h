#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// The order of an integer's bytes: big-endian (first byte highest) is what the Mac stored;
// little-endian is for the few foreign formats that need it (WAV).
enum class ByteOrder { BigEndian, LittleEndian };

// Reads integers, byte runs and Pascal strings from bytes it does not own, from a position
// that moves on with every read. It never touches memory outside the bytes: a read that does
// not fit answers 0 (or nothing), leaves the position where it was and makes the reader fail.
// The failure is sticky - every later read fails too - so a parser reads a whole record and
// asks ok() once, and a damaged length cannot shift later values onto the wrong fields.
// The bytes must outlive the reader, so it does not take a temporary byte array.
class ByteReader {
public:
    ByteReader() = default;
    explicit ByteReader(QByteArrayView bytes, ByteOrder order = ByteOrder::BigEndian)
        : m_bytes(bytes), m_order(order)
    {
    }
    explicit ByteReader(QByteArray&& bytes, ByteOrder order = ByteOrder::BigEndian) = delete;

    ByteOrder order() const { return m_order; }
    void setOrder(ByteOrder order) { m_order = order; }

    qsizetype size() const { return m_bytes.size(); }
    qsizetype position() const { return m_position; }
    qsizetype remaining() const { return m_bytes.size() - m_position; }
    bool atEnd() const { return m_position >= m_bytes.size(); }
    // True when count bytes lie between the position and the end; asking never fails.
    bool has(qsizetype count) const { return m_ok && count >= 0 && count <= m_bytes.size() - m_position; }

    // True until a read, seek or skip did not fit (or fail() was called).
    bool ok() const { return m_ok; }
    // 0 while ok, else the code given to fail(): ResultCodes::kDamagedFork unless told.
    int error() const { return m_ok ? 0 : m_error; }
    // Makes the reader fail with code (the first failure's code is kept).
    void fail(int code);
    void fail();

    // Moves to position (0 to size()); outside, the reader fails and stays where it was.
    ByteReader& seek(qsizetype position);
    ByteReader& skip(qsizetype count);

    std::uint8_t u8() { return static_cast<std::uint8_t>(readUnsigned(1)); }
    std::uint16_t u16() { return static_cast<std::uint16_t>(readUnsigned(2)); }
    std::uint32_t u24() { return static_cast<std::uint32_t>(readUnsigned(3)); }
    std::uint32_t u32() { return static_cast<std::uint32_t>(readUnsigned(4)); }
    std::uint64_t u64() { return readUnsigned(8); }
    std::int8_t i8() { return static_cast<std::int8_t>(u8()); }
    std::int16_t i16() { return static_cast<std::int16_t>(u16()); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    std::int64_t i64() { return static_cast<std::int64_t>(u64()); }
    // An unsigned integer of width bytes (1 to 8) in the reader's order; any other width fails.
    std::uint64_t readUnsigned(int width);

    // The next count bytes; empty (and a failure) when fewer are left or count < 0.
    QByteArrayView view(qsizetype count);
    QByteArray bytes(qsizetype count) { return view(count).toByteArray(); }
    // A Pascal string: one length byte, then that many bytes.
    QByteArray pascalString();

private:
    QByteArrayView m_bytes;
    ByteOrder m_order = ByteOrder::BigEndian;
    qsizetype m_position = 0;
    bool m_ok = true;
    int m_error = 0;
};
