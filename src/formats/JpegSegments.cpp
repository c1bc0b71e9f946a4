/*
 * Splits a JPEG held in memory into its segments and puts them back together. decode gives the
 * header's walk a bounds-checked view of the bytes and copies each segment it reports, then
 * everything from SOS on. encode writes the SOI itself, because walk reports only the segments
 * after it and no raw copy holds it.
 */
#include "formats/JpegSegments.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/ResultCodes.h"

namespace {

// Bytes in memory as walk reads them; past the end is damage.
class InMemory {
public:
    explicit InMemory(QByteArrayView bytes)
        : m_bytes(bytes)
    {
    }

    int byteAt(qint64 offset, std::uint8_t& out) const
    {
        if (offset < 0 || offset >= m_bytes.size())
            return ResultCodes::kDamagedFork;
        out = std::uint8_t(m_bytes[qsizetype(offset)]);
        return 0;
    }

    qint64 size() const { return m_bytes.size(); }

private:
    QByteArrayView m_bytes;
};

}

int JpegSegments::decode(QByteArrayView bytes, JpegSegments& out)
{
    out = JpegSegments();
    JpegSegments jpeg;
    InMemory in(bytes);
    qint64 scanAt = 0;
    const int err = walk(in, scanAt, [&](const Place& place) {
        jpeg.m_segments.append({place.marker, bytes.sliced(place.start, place.end - place.start).toByteArray(),
                                qsizetype(place.dataAt - place.start)});
        return 0;
    });
    if (err != 0)
        return err;
    jpeg.m_scan = bytes.sliced(scanAt).toByteArray();
    out = jpeg;
    return 0;
}

QByteArray JpegSegments::encode() const
{
    QByteArray out;
    out.append(char(kMarkerStart)).append(char(kSOI));
    for (const Segment& segment : m_segments)
        out.append(segment.raw);
    out.append(m_scan);
    return out;
}

JpegSegments::Segment JpegSegments::make(std::uint8_t marker, QByteArrayView data)
{
    Segment segment;
    segment.marker = marker;
    ByteWriter writer(segment.raw);
    // The length counts its own two bytes: 10 bytes of data give 12. Data longer than kLongestData
    // would wrap the 16-bit field, so the caller must keep to that limit.
    writer.u8(kMarkerStart).u8(marker).u16(std::uint16_t(data.size() + 2)).bytes(data);
    segment.dataAt = 4;
    return segment;
}
