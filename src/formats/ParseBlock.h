#pragma once

#include "formats/ByteReader.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// A byte string to walk and to build, with a read position the caller may set, an end flag and
// a byte-order switch: the buffer the IIM, image-resource and TIFF directory code load a whole
// record into. Every read goes through ByteReader, so nothing is read outside the bytes: a read
// that does not fit sets eof, answers 0 or nothing and leaves pos where it was. eof is never
// cleared and does not block later reads that fit.
class ParseBlock {
public:
    explicit ParseBlock(QByteArrayView bytes = {}, bool littleEndian = false);

    std::int32_t pos = 0;
    bool eof = false;
    bool glittleendian = false;

    qsizetype size() const { return m_bytes.size(); }

    // Sequential reads from pos. 32-bit values beyond 2,147,483,647 come back as 2,147,483,647.
    int c_byte();
    int c_UShort();
    std::int32_t c_ULong();
    QByteArray c_string(std::int64_t length);
    // A text after its 16-bit (c_SString) or one-byte (c_PString) length; no fill byte skipped.
    QByteArray c_SString();
    QByteArray c_PString();

    // Reads at offset, leaving pos and eof alone; 0 when the value does not fit.
    int SuShort(std::int64_t offset) const;
    std::int32_t Sulong(std::int64_t offset) const;

    // Appended in the buffer's byte order; pos and eof stay.
    void a_appendbyte(std::uint32_t value);
    void a_appendUshort(std::uint32_t value);
    void a_appendULong(std::uint32_t value);
    void a_appendString(QByteArrayView bytes);
    // Overwrites two bytes at offset; nothing when they do not lie inside the buffer.
    void SsetUshort(std::int64_t offset, std::uint32_t value);
    // One zero byte when the size is odd, so image-resource data stays even.
    void Padd();

    QByteArray CompleteString() const { return m_bytes; }
    // The offset (from 0) of the first exact occurrence of bytes, -1 when there is none; the
    // second form begins its search at the byte whose position counted from 1 is start.
    std::int32_t instrB(QByteArrayView bytes) const;
    std::int32_t instrB(std::int64_t start, QByteArrayView bytes) const;

private:
    // Values are composed most significant byte first; little-endian mode swaps them.
    std::uint32_t ordered(std::uint32_t value, int width) const;
    // A reader standing at offset; failed when offset lies outside the buffer.
    ByteReader readerAt(std::int64_t offset) const;
    // Reads width bytes at pos as an unsigned value, or sets eof.
    std::uint64_t next(int width);

    QByteArray m_bytes;
};
