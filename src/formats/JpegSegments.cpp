#include "formats/JpegSegments.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/ResultCodes.h"

bool JpegSegments::standsAlone(std::uint8_t marker)
{
    constexpr std::uint8_t kTEM = 0x01;
    constexpr std::uint8_t kRST0 = 0xD0;
    constexpr std::uint8_t kRST7 = 0xD7;
    return marker == kTEM || (marker >= kRST0 && marker <= kRST7);
}

int JpegSegments::decode(QByteArrayView bytes, JpegSegments& out)
{
    out = JpegSegments();
    JpegSegments jpeg;
    ByteReader in(bytes);
    if (in.u8() != kMarkerStart || in.u8() != kSOI || !in.ok())
        return ResultCodes::kDamagedFork;
    while (true) {
        const qsizetype start = in.position();
        if (in.u8() != kMarkerStart || !in.ok())
            return ResultCodes::kDamagedFork;
        std::uint8_t marker = in.u8();
        while (in.ok() && marker == kMarkerStart)
            marker = in.u8();
        if (!in.ok() || marker == 0 || marker == kSOI)
            return ResultCodes::kDamagedFork;
        if (marker == kSOS) {
            jpeg.m_scan = bytes.sliced(start).toByteArray();
            break;
        }
        qsizetype dataAt = in.position() - start;
        if (!standsAlone(marker)) {
            const std::uint16_t length = in.u16();
            if (!in.ok() || length < 2)
                return ResultCodes::kDamagedFork;
            dataAt += 2;
            in.skip(length - 2);
            if (!in.ok())
                return ResultCodes::kDamagedFork;
        }
        jpeg.m_segments.append({marker, bytes.sliced(start, in.position() - start).toByteArray(), dataAt});
    }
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
    writer.u8(kMarkerStart).u8(marker).u16(std::uint16_t(data.size() + 2)).bytes(data);
    segment.dataAt = 4;
    return segment;
}
