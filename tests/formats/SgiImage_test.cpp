/*
 * Feeds hand-built SGI files to SgiImage::decode and checks the pixels or the refusal code that
 * comes back. Each table row holds a file: a 512-byte header from header(), then row tables or
 * plain samples where the case needs them. Pictures are compared in ARGB32, so the format the
 * decoder picks does not matter.
 */
#include "formats/SgiImage.h"

#include "formats/ResultCodes.h"
#include "formats/support/BigEndian.h"

#include <gtest/gtest.h>

namespace {

// An SGI header; the colour map field at 104.
QByteArray header(int storage, int valueSize, int dimension, int width, int height, int channels, int colourMap = 0)
{
    QByteArray h = be(474, 2) + be(storage, 1) + be(valueSize, 1) + be(dimension, 2) + be(width, 2) + be(height, 2)
        + be(channels, 2);
    h += QByteArray(104 - h.size(), '\0') + be(colourMap, 4);
    return h + QByteArray(512 - h.size(), '\0');
}

} // namespace

// The layouts ImageMagick does not write: 16-bit runs, grey with alpha, a one-line picture.
TEST(SgiImage, DecodesWideRunsAndFewerChannels)
{
    // Two rows of 16-bit runs: the bottom row a run of 0x80xx, the top row two literals.
    const QByteArray wideRows = be(0x0002, 2) + be(0x80FF, 2) + be(0, 2) + be(0x0082, 2) + be(0x1000, 2) + be(0xF0FF, 2) + be(0, 2);
    // The tables take 16 bytes after the header, so row data start at 512 + 16 = 528; the first
    // row is 6 bytes long, which puts the second at 534. In a count the bit 0x80 marks literals:
    // 0x0082 is two literals, 0x0002 a run of two, 0 the end of the row.
    const QByteArray wide = header(1, 2, 2, 2, 2, 1) + be(528, 4) + be(534, 4) + be(6, 4) + be(8, 4) + wideRows;
    const struct {
        const char* name;
        QByteArray bytes;
        QList<QRgb> pixels;    // top row first
    } cases[] = {
        {"16-bit runs keep the high byte", wide,
         {qRgb(0x10, 0x10, 0x10), qRgb(0xF0, 0xF0, 0xF0), qRgb(0x80, 0x80, 0x80), qRgb(0x80, 0x80, 0x80)}},
        {"grey and alpha, plain", header(0, 1, 3, 2, 1, 2) + QByteArray("\x20\x40\xFF\x80", 4),
         {qRgba(0x20, 0x20, 0x20, 0xFF), qRgba(0x40, 0x40, 0x40, 0x80)}},
        {"one dimension ignores the later sizes", header(0, 1, 1, 2, 9, 9) + QByteArray("\x01\x02", 2),
         {qRgb(1, 1, 1), qRgb(2, 2, 2)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage out;
        ASSERT_EQ(SgiImage::decode(c.bytes, ImageBudget(), out), 0);
        // Checked first because the loop finds column and row by the width: in a 2 x 2 picture
        // index 2 is (0, 1).
        ASSERT_EQ(qsizetype(out.width()) * out.height(), c.pixels.size());
        for (int i = 0; i < c.pixels.size(); ++i)
            EXPECT_EQ(out.convertToFormat(QImage::Format_ARGB32).pixel(i % out.width(), i / out.width()), c.pixels[i])
                << "pixel " << i;
    }
}

TEST(SgiImage, RefusesWhatItDoesNotReadBeforeAllocating)
{
    // The colour-mapped file is otherwise a complete 1 x 1 picture. The large one would need 65535
    // * 65535 * 3, about 12.9 billion bytes, and has no row tables, so the budget must be checked
    // before they are read.
    const struct {
        const char* name;
        QByteArray bytes;
        ImageBudget budget;
        int code;
    } cases[] = {
        {"colour-mapped", header(0, 1, 2, 1, 1, 1, 3) + QByteArray(1, '\0'), ImageBudget(), ResultCodes::kNoImageDecoder},
        {"65535 x 65535 in 16 megabytes", header(1, 1, 3, 65535, 65535, 3), ImageBudget::ofMegabytes(16),
         ResultCodes::kOutOfMemory},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage out;
        EXPECT_EQ(SgiImage::decode(c.bytes, c.budget, out), c.code);
        EXPECT_TRUE(out.isNull());
    }
}
