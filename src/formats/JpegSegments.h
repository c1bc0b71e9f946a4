#pragma once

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

    static constexpr std::uint8_t kMarkerStart = 0xFF;
    static constexpr std::uint8_t kSOI = 0xD8;
    static constexpr std::uint8_t kSOS = 0xDA;
    static constexpr std::uint8_t kAPP0 = 0xE0;
    static constexpr std::uint8_t kAPP13 = 0xED;
    static constexpr qsizetype kLongestData = 0xFFFF - 2;

    // 0, or kDamagedFork (out then empty) for bytes without SOI, a segment cut short, a
    // length below 2 or one past the end, or no SOS before the end.
    static int decode(QByteArrayView bytes, JpegSegments& out);
    QByteArray encode() const;

    // TEM and RST0-7: markers without a length.
    static bool standsAlone(std::uint8_t marker);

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
