/*
 * Loads the whole file into memory at open, then serves text by moving one byte position forward.
 */
#include "items/TextInputStream.h"

#include "items/BinaryStream.h"

std::unique_ptr<TextInputStream> TextInputStream::open(const QByteArray& nativePath, int* error)
{
    auto binary = BinaryStream::open(nativePath, BinaryStream::Mode::Read, error);
    if (!binary)
        return nullptr;
    std::unique_ptr<TextInputStream> stream(new TextInputStream);
    stream->m_bytes = binary->Read(binary->Length());
    if (binary->LastError() != 0) {
        if (error)
            *error = binary->LastError();
        return nullptr;
    }
    return stream;
}

QString TextInputStream::ReadLine()
{
    qsizetype end = m_position;
    // Searching before decoding cannot split a character, since UTF-8 never uses these two bytes
    // inside a longer one.
    while (end < m_bytes.size() && m_bytes[end] != '\n' && m_bytes[end] != '\r')
        ++end;
    const QString line = QString::fromUtf8(m_bytes.mid(m_position, end - m_position));
    if (end < m_bytes.size() && m_bytes[end] == '\r' && end + 1 < m_bytes.size() && m_bytes[end + 1] == '\n')
        ++end;
    // For "a\r\nb" end is now 2, so the next line starts at 3; a last line without an end stops at
    // the size.
    m_position = std::min(end + 1, m_bytes.size());
    return line;
}

QString TextInputStream::ReadAll()
{
    const QString rest = QString::fromUtf8(m_bytes.mid(m_position));
    m_position = m_bytes.size();
    return rest;
}
