#include "formats/PictHeader.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

// A PICT file: 512 header bytes, size and frame, then a version-2 header of version, with
// the given fields, or a version-1 picture whose frame is given.
QByteArray version2(std::int16_t version, std::initializer_list<std::int16_t> fields)
{
    QByteArray b(512, '\0');
    b += QByteArray("\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00", 10);  // size, frame
    b += QByteArray("\x00\x11\x02\xFF\x0C\x00", 6);
    b += char(version >> 8);
    b += char(version & 0xFF);
    b += QByteArray(2, '\0');
    for (const std::int16_t f : fields) {
        b += char(f >> 8);
        b += char(f & 0xFF);
    }
    return b;
}

QByteArray version1(std::initializer_list<std::int16_t> frame)
{
    QByteArray b(512, '\0');
    b += QByteArray(2, '\0');  // size
    for (const std::int16_t f : frame) {
        b += char(f >> 8);
        b += char(f & 0xFF);
    }
    return b + QByteArray("\x11\x01\xFF", 3);
}

TEST(PictHeader, SizeAndResolution)
{
    const struct {
        const char* name;
        QByteArray bytes;
        int width, height, x, y;
    } cases[] = {
        // Fixed-point fields: the integer half, then the fraction.
        {"extended header", version2(-2, {300, 0, 300, 0, 0, 0, 480, 640}), 640, 480, 300, 300},
        {"extended header, moved rectangle", version2(-2, {300, 0, 300, 0, 10, 20, 490, 660}), 640, 480, 300, 300},
        {"version 2 header at 72 dpi", version2(-1, {0, 0, 0, 0, 640, 0, 480, 0}), 640, 480, 72, 72},
        {"version 1 frame", version1({0, 0, 100, 200}), 200, 100, 72, 72},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PictHeader h;
        ASSERT_TRUE(PictHeader::read(c.bytes, h));
        EXPECT_EQ(h.width, c.width);
        EXPECT_EQ(h.height, c.height);
        EXPECT_EQ(h.xResolution, c.x);
        EXPECT_EQ(h.yResolution, c.y);
    }
}

// No marker, a header cut short, a marker beyond the searched bytes and a version-1 marker
// too near the start give nothing.
TEST(PictHeader, NothingFound)
{
    QByteArray far(PictHeader::kSearchedBytes, '\0');
    far += version1({0, 0, 10, 10}).sliced(512);
    const QByteArray cut = version2(-2, {300, 0, 300, 0, 0, 0, 480, 640});
    const QByteArray cases[] = {QByteArray(600, '\0'), far, QByteArray("\x00\x11\x01", 3), cut.first(cut.size() - 4)};
    for (const QByteArray& bytes : cases) {
        PictHeader h;
        h.width = 7;
        EXPECT_FALSE(PictHeader::read(bytes, h));
        EXPECT_EQ(h.width, 7);
    }
}

}
