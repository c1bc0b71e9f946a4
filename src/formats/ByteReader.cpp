/*
 * Decodes integers and byte runs from a borrowed view, with has as the gate in front of each read.
 * A read that does not fit goes through fail, which clears m_ok, and from then on has refuses
 * everything.
 */
#include "formats/ByteReader.h"

#include "formats/ResultCodes.h"

void ByteReader::fail(int code)
{
    if (m_ok)
        m_error = code;
    m_ok = false;
}

void ByteReader::fail()
{
    fail(ResultCodes::kDamagedFork);
}

ByteReader& ByteReader::seek(qsizetype position)
{
    if (!m_ok || position < 0 || position > m_bytes.size())
        fail();
    else
        m_position = position;
    return *this;
}

ByteReader& ByteReader::skip(qsizetype count)
{
    if (!has(count))
        fail();
    else
        m_position += count;
    return *this;
}

std::uint64_t ByteReader::readUnsigned(int width)
{
    if (width < 1 || width > 8 || !has(width)) {
        fail();
        return 0;
    }
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i) {
        // Bytes are taken highest first. Little-endian 34 12 is read from index 1, then 0, giving
        // 0x1234.
        const int index = m_order == ByteOrder::LittleEndian ? width - 1 - i : i;
        value = (value << 8) | static_cast<std::uint8_t>(m_bytes[m_position + index]);
    }
    m_position += width;
    return value;
}

QByteArrayView ByteReader::view(qsizetype count)
{
    if (!has(count)) {
        fail();
        return {};
    }
    const QByteArrayView run = m_bytes.sliced(m_position, count);
    m_position += count;
    return run;
}

QByteArray ByteReader::pascalString()
{
    const qsizetype start = m_position;
    const qsizetype length = u8();
    const QByteArrayView text = view(length);
    if (!m_ok) {
        // The length byte may already have been read, so the position goes back to before it.
        m_position = start;
        return {};
    }
    return text.toByteArray();
}
