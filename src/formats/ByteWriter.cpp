/*
 * Encodes integers and byte runs at the end of a borrowed array or over bytes already in it.
 * Appending and patching share put for integers, and patches pass fits first. A failure only
 * clears m_ok: later calls still write, so ok() has to be asked at the end.
 */
#include "formats/ByteWriter.h"

#include <algorithm>

void ByteWriter::put(char* at, int width, std::uint64_t value, ByteOrder order)
{
    // Stores the lowest byte first, from the last place backwards: 0x1234 in two big-endian bytes
    // puts 34 at index 1, then 12 at index 0.
    for (int i = width - 1; i >= 0; --i) {
        const int index = order == ByteOrder::LittleEndian ? width - 1 - i : i;
        at[index] = static_cast<char>(value & 0xFF);
        value >>= 8;
    }
}

bool ByteWriter::fits(qsizetype offset, qsizetype count) const
{
    // Testing count against the size first keeps the subtraction from going negative, and offset +
    // count, which could overflow, is never formed.
    return offset >= 0 && count >= 0 && count <= m_target.size() && offset <= m_target.size() - count;
}

ByteWriter& ByteWriter::writeUnsigned(int width, std::uint64_t value)
{
    if (width < 1 || width > 8) {
        m_ok = false;
        return *this;
    }
    char encoded[8];
    put(encoded, width, value, m_order);
    m_target.append(encoded, width);
    return *this;
}

ByteWriter& ByteWriter::bytes(QByteArrayView bytes)
{
    m_target.append(bytes);
    return *this;
}

ByteWriter& ByteWriter::zeros(qsizetype count)
{
    if (count < 0) {
        m_ok = false;
        return *this;
    }
    m_target.append(count, '\0');
    return *this;
}

ByteWriter& ByteWriter::pascalString(QByteArrayView bytes, int capacity)
{
    // The length must fit one byte, so longer text is cut without failing.
    const qsizetype length = std::min<qsizetype>(bytes.size(), std::clamp(capacity, 0, 255));
    u8(static_cast<std::uint8_t>(length));
    m_target.append(bytes.first(length));
    return *this;
}

bool ByteWriter::patchUnsigned(qsizetype offset, int width, std::uint64_t value)
{
    if (width < 1 || width > 8 || !fits(offset, width)) {
        m_ok = false;
        return false;
    }
    put(m_target.data() + offset, width, value, m_order);
    return true;
}

bool ByteWriter::patchBytes(qsizetype offset, QByteArrayView bytes)
{
    if (!fits(offset, bytes.size())) {
        m_ok = false;
        return false;
    }
    std::copy(bytes.begin(), bytes.end(), m_target.data() + offset);
    return true;
}

QByteArray ByteWriter::encodeUnsigned(int width, std::uint64_t value, ByteOrder order)
{
    QByteArray out;
    ByteWriter(out, order).writeUnsigned(width, value);
    return out;
}
