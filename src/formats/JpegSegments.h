#pragma once

#include "formats/ResultCodes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstdint>

// The marker segments of a JPEG file ahead of its scan, kept byte for byte.
//   SOI (FF D8), then segments: FF (fill bytes FF may repeat), marker, length u16 counting
//   itself, data; TEM and RST0-7 stand alone without a length. From SOS (FF DA) on, the bytes
//   are kept as they stand.
// Encoding what was decoded gives the same bytes, so a file changed in one segment keeps
// every other byte.
class JpegSegments {
public:
    struct Segment {
        std::uint8_t marker = 0;
        QByteArray raw;             // from the first FF to the end of the data
        qsizetype dataAt = 0;       // where the data starts in raw
        QByteArrayView data() const { return QByteArrayView(raw).sliced(dataAt); }
        friend bool operator==(const Segment&, const Segment&) = default;
    };

    // Where a segment ahead of the scan lies in its file.
    struct Place {
        std::uint8_t marker = 0;
        qint64 start = 0;           // its first FF
        qint64 dataAt = 0;          // its data
        qint64 end = 0;             // past its data
    };

    static constexpr std::uint8_t kMarkerStart = 0xFF;
    static constexpr std::uint8_t kTEM = 0x01;
    static constexpr std::uint8_t kSOF0 = 0xC0;
    static constexpr std::uint8_t kSOF1 = 0xC1;
    static constexpr std::uint8_t kSOF2 = 0xC2;
    static constexpr std::uint8_t kRST0 = 0xD0;
    static constexpr std::uint8_t kRST7 = 0xD7;
    static constexpr std::uint8_t kSOI = 0xD8;
    static constexpr std::uint8_t kEOI = 0xD9;
    static constexpr std::uint8_t kSOS = 0xDA;
    static constexpr std::uint8_t kAPP0 = 0xE0;
    static constexpr std::uint8_t kAPP1 = 0xE1;
    static constexpr std::uint8_t kAPP13 = 0xED;
    static constexpr qsizetype kLongestData = 0xFFFF - 2;

    // Whether head starts as a JPEG file does (SOI).
    static bool startsJpeg(QByteArrayView head)
    {
        return head.size() >= 2 && std::uint8_t(head[0]) == kMarkerStart && std::uint8_t(head[1]) == kSOI;
    }

    // 0, or kDamagedFork (out then empty) for bytes without SOI, a segment cut short, a
    // length below 2 or one past the end, or no SOS before the end.
    static int decode(QByteArrayView bytes, JpegSegments& out);
    QByteArray encode() const;

    // TEM and RST0-7: markers without a length.
    static constexpr bool standsAlone(std::uint8_t marker)
    {
        return marker == kTEM || (marker >= kRST0 && marker <= kRST7);
    }

    // Walks the segments ahead of the scan of a file read through in (in.byteAt(offset, byte)
    // and in.size(), failing with a result code), handing each to visit, which answers 0 to go
    // on; scanAt: the first FF of SOS. 0; kDamagedFork as decode; in's or visit's code.
    template <class In, class Visit>
    static int walk(In& in, qint64& scanAt, Visit visit);

    // A segment of marker with data (at most kLongestData bytes).
    static Segment make(std::uint8_t marker, QByteArrayView data);

    QList<Segment>& segments() { return m_segments; }
    const QList<Segment>& segments() const { return m_segments; }
    const QByteArray& scan() const { return m_scan; }

    friend bool operator==(const JpegSegments&, const JpegSegments&) = default;

private:
    QList<Segment> m_segments;
    QByteArray m_scan;              // SOS and everything after it
};

template <class In, class Visit>
int JpegSegments::walk(In& in, qint64& scanAt, Visit visit)
{
    std::uint8_t first = 0;
    std::uint8_t second = 0;
    if (const int err = in.byteAt(0, first); err != 0)
        return err;
    if (const int err = in.byteAt(1, second); err != 0)
        return err;
    if (first != kMarkerStart || second != kSOI)
        return ResultCodes::kDamagedFork;
    qint64 at = 2;
    while (true) {
        Place place;
        place.start = at;
        std::uint8_t byte = 0;
        if (const int err = in.byteAt(at++, byte); err != 0)
            return err;
        if (byte != kMarkerStart)
            return ResultCodes::kDamagedFork;
        do {
            if (const int err = in.byteAt(at++, place.marker); err != 0)
                return err;
        } while (place.marker == kMarkerStart);
        if (place.marker == 0 || place.marker == kSOI)
            return ResultCodes::kDamagedFork;
        if (place.marker == kSOS) {
            scanAt = place.start;
            return 0;
        }
        place.dataAt = at;
        if (!standsAlone(place.marker)) {
            std::uint8_t high = 0;
            std::uint8_t low = 0;
            if (const int err = in.byteAt(at, high); err != 0)
                return err;
            if (const int err = in.byteAt(at + 1, low); err != 0)
                return err;
            const int length = (high << 8) | low;
            if (length < 2 || at + length > in.size())
                return ResultCodes::kDamagedFork;
            place.dataAt = at + 2;
            at += length;
        }
        place.end = at;
        if (const int err = visit(place); err != 0)
            return err;
    }
}
