#include "formats/PcxImage.h"

#include "formats/ResultCodes.h"

#include <gtest/gtest.h>

namespace {

// A PCX header of width x height with the given bits, planes and bytes per plane line, the
// 16-colour palette entry i being (16 i, 0, 255 - 16 i); then data.
QByteArray pcx(int version, int coded, int bits, int planes, int width, int height, int bytesPerLine,
               const QByteArray& data)
{
    QByteArray h(128, '\0');
    const auto le16 = [&h](int at, int v) {
        h[at] = char(v & 0xFF);
        h[at + 1] = char((v >> 8) & 0xFF);
    };
    h[0] = 0x0A;
    h[1] = char(version);
    h[2] = char(coded);
    h[3] = char(bits);
    le16(8, width - 1);
    le16(10, height - 1);
    for (int i = 0; i < 16; ++i) {
        h[16 + 3 * i] = char(16 * i);
        h[18 + 3 * i] = char(255 - 16 * i);
    }
    h[65] = char(planes);
    le16(66, bytesPerLine);
    return h + data;
}

QRgb paletteEntry(int i) { return qRgb(16 * i, 0, 255 - 16 * i); }

} // namespace

// The layouts ImageMagick does not write, each a picture small enough to state pixel by pixel.
TEST(PcxImage, DecodesPlanarPackedAndPlainLayouts)
{
    const struct {
        const char* name;
        QByteArray bytes;
        QList<QRgb> pixels;    // row by row
    } cases[] = {
        // Four planes of one bit: pixel 0 has bits in planes 0 and 2 (index 5), pixel 1 in
        // plane 3 (index 8).
        {"16 colours in four bit planes", pcx(5, 0, 1, 4, 2, 1, 2, QByteArray("\x80\0\0\0\x80\0\x40\0", 8)),
         {paletteEntry(5), paletteEntry(8)}},
        {"16 colours packed two a byte", pcx(5, 1, 4, 1, 3, 1, 2, QByteArray("\x3F\xA0", 2)),
         {paletteEntry(3), paletteEntry(15), paletteEntry(10)}},
        // A run of 0xFF covers both lines of a 1-bit picture of an older version: white.
        {"run across lines, black and white", pcx(2, 1, 1, 1, 3, 2, 1, QByteArray("\xC2\xE0", 2)),
         {qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 255), qRgb(255, 255, 255),
          qRgb(255, 255, 255), qRgb(255, 255, 255)}},
        {"24-bit without runs", pcx(5, 0, 8, 3, 1, 2, 1, QByteArray("\x10\x20\x30\x40\x50\x60", 6)),
         {qRgb(0x10, 0x20, 0x30), qRgb(0x40, 0x50, 0x60)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage out;
        ASSERT_EQ(PcxImage::decode(c.bytes, ImageBudget(), out), 0);
        ASSERT_EQ(qsizetype(out.width()) * out.height(), c.pixels.size());
        for (int i = 0; i < c.pixels.size(); ++i)
            EXPECT_EQ(out.pixel(i % out.width(), i / out.width()), c.pixels[i]) << "pixel " << i;
    }
}

// A size past the budget (or past any picture) and a layout not read answer their codes and
// leave the caller's picture alone.
TEST(PcxImage, RefusesBeforeAllocating)
{
    QImage kept(1, 1, QImage::Format_RGB32);
    const struct {
        const char* name;
        QByteArray bytes;
        ImageBudget budget;
        int code;
    } cases[] = {
        {"100000 x 100000, no limit", pcx(5, 1, 8, 3, 100000, 100000, 100000, QByteArray(64, '\xC1')), ImageBudget(),
         ResultCodes::kOutOfMemory},
        {"64 x 64 in a kilobyte", pcx(5, 1, 8, 3, 64, 64, 64, QByteArray(64, '\xC1')), ImageBudget::ofBytes(1024),
         ResultCodes::kOutOfMemory},
        {"two bits a pixel", pcx(5, 1, 2, 1, 4, 1, 1, QByteArray(1, '\0')), ImageBudget(), ResultCodes::kNoImageDecoder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QImage out = kept;
        EXPECT_EQ(PcxImage::decode(c.bytes, c.budget, out), c.code);
        EXPECT_EQ(out.cacheKey(), kept.cacheKey());
    }
}
