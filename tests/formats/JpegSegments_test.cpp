/*
 * Checks that a JPEG stream can be split into its marker segments and put together again without
 * loss. Well-formed streams go through decode and then encode and must come out byte for byte the
 * same. Damaged ones must answer kDamagedFork and leave neither segments nor scan behind, and one
 * segment is built from scratch to pin its layout.
 */
#include "formats/JpegSegments.h"

#include "formats/ResultCodes.h"

#include <gtest/gtest.h>

namespace {

QByteArray jpegBytes(const char* text)
{
    // fromHex skips characters that are no hex digits, so the blanks in the tables only group the
    // bytes for reading.
    return QByteArray::fromHex(text);
}

TEST(JpegSegments, EncodesWhatItDecodedByteForByte)
{
    const struct {
        const char* name;
        QByteArray bytes;
        // The markers expected in segments(), in file order. The FFDA that opens the scan ends the
        // list and is not part of it.
        QList<std::uint8_t> markers;
    } cases[] = {
        {"APP0 then a scan", jpegBytes("ffd8 ffe0 0006 4a464946 ffda 0002 0102 ffd9"), {0xE0}},
        {"fill bytes before a marker", jpegBytes("ffd8 ffffffe1 0004 abcd ffda 0002"), {0xE1}},
        {"a standalone marker", jpegBytes("ffd8 ff01 ffed 0003 00 ffda"), {0x01, 0xED}},
        {"an empty segment", jpegBytes("ffd8 fffe 0002 ffda"), {0xFE}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JpegSegments jpeg;
        ASSERT_EQ(JpegSegments::decode(c.bytes, jpeg), 0);
        QList<std::uint8_t> markers;
        for (const JpegSegments::Segment& segment : jpeg.segments())
            markers.append(segment.marker);
        EXPECT_EQ(markers, c.markers);
        EXPECT_EQ(jpeg.encode(), c.bytes);
    }
}

TEST(JpegSegments, DamageLeavesNothing)
{
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"no start of image", jpegBytes("ffd9 ffe0 0002 ffda")},
        {"no scan before the end", jpegBytes("ffd8 ffe0 0004 abcd")},
        {"length below two", jpegBytes("ffd8 ffe0 0001 ffda")},
        {"length past the end", jpegBytes("ffd8 ffe0 ffff abcd ffda")},
        {"data where a marker belongs", jpegBytes("ffd8 00e0 0002 ffda")},
        {"a second start of image", jpegBytes("ffd8 ffd8 ffda")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        JpegSegments jpeg;
        EXPECT_EQ(JpegSegments::decode(c.bytes, jpeg), ResultCodes::kDamagedFork);
        EXPECT_TRUE(jpeg.segments().isEmpty());
        EXPECT_TRUE(jpeg.scan().isEmpty());
    }
}

TEST(JpegSegments, AMadeSegmentCarriesItsLength)
{
    const JpegSegments::Segment segment = JpegSegments::make(JpegSegments::kAPP13, "abc");
    // The length counts its own two bytes: 2 + 3 letters gives 0005.
    EXPECT_EQ(segment.raw, jpegBytes("ffed 0005 616263"));
    EXPECT_EQ(segment.data(), "abc");
}

}
