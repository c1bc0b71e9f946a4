/*
 * Checks the decoding of Photoshop files into a QImage in two ways. Where ImageMagick is
 * installed, it writes a sample picture in many modes, depths and compressions, and the decoded
 * result is compared with a PNG it made from the same sample. Headers packed by hand cover what
 * needs no tool: sizes over the budget, kinds that are not read and contradictory headers, each
 * with its result code.
 */
#include "formats/PhotoshopImage.h"

#include "formats/ResultCodes.h"
#include "support/Fixtures.h"
#include "formats/support/PictureWitness.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// 256 MiB holds the small samples easily, while 100000 x 100000 pixels would take 10^10 bytes even
// at one byte a pixel.
const ImageBudget kPhotoshopBudget = ImageBudget::ofBytes(256LL * 1024 * 1024);

using PhotoshopImageTest = TempHomeTest;

// Every mode, depth and compression we read, as ImageMagick writes them from one PNG; each is
// compared with ImageMagick's own PNG of the same conversion (grey, two-tone) or with the PNG.
TEST_F(PhotoshopImageTest, DecodesWhatImageMagickWrites)
{
    // Without ImageMagick there is nothing to compare with, so the test is skipped and does not
    // fail.
    if (!PictureWitness::hasConvert())
        GTEST_SKIP() << "convert is missing";
    struct Row {
        const char* name;
        QStringList options;
        QStringList witness;        // what ImageMagick's PNG of the same conversion needs
        const char* suffix;
        // Whether the sample is drawn with transparency; the decoded picture must have an alpha
        // channel exactly then.
        bool alpha;
        // The largest difference accepted from the expected PNG. 0 asks for equal pixels; the CMYK
        // rows pass through another colour space and are given 2.
        int tolerance;
    };
    // Splits at blanks, so no single option may contain one.
    const auto list = [](const char* options) { return QString::fromLatin1(options).split(' ', Qt::SkipEmptyParts); };
    const Row rows[] = {
        {"RGB packed", list("-type TrueColor -compress RLE"), {}, "psd", false, 0},
        {"RGB raw", list("-type TrueColor -compress None"), {}, "psd", false, 0},
        {"RGB 16-bit packed", list("-type TrueColor -depth 16 -compress RLE"), {}, "psd", false, 0},
        {"RGB 16-bit raw", list("-type TrueColor -depth 16 -compress None"), {}, "psd", false, 0},
        {"RGB with transparency", list("-type TrueColorAlpha"), {}, "psd", true, 0},
        {"large document", list("-type TrueColor"), {}, "psb", false, 0},
        {"large document raw", list("-type TrueColor -compress None"), {}, "psb", false, 0},
        {"indexed", list("-type Palette"), {}, "psd", false, 0},
        {"CMYK", list("-colorspace CMYK"), {}, "psd", false, 2},
        {"CMYK 16-bit raw", list("-colorspace CMYK -depth 16 -compress None"), {}, "psd", false, 2},
        // ImageMagick's grey rounds one step apart between its PNG and its PSD.
        {"grayscale", list("-colorspace Gray"), list("-colorspace Gray"), "psd", false, 1},
        {"grayscale 16-bit", list("-colorspace Gray -depth 16"), list("-colorspace Gray"), "psd", false, 1},
        {"bitmap", list("-type Bilevel -depth 1"), list("-type Bilevel"), "psd", false, 0},
        {"bitmap raw", list("-type Bilevel -depth 1 -compress None"), list("-type Bilevel"), "psd", false, 0},
    };
    // 300 columns make rows longer than a PackBits run, odd sizes catch a padded row.
    for (const QSize size : {QSize(37, 23), QSize(300, 5)}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            // Each row runs once per size, so the name alone would not tell which pass failed.
            SCOPED_TRACE(size.width());
            const QString png = workPath(QStringLiteral("in.png"));
            ASSERT_TRUE(PictureWitness::sample(size.width(), size.height(), row.alpha).save(png));
            // ImageMagick picks the output format from the suffix, so psb is what asks for the
            // large document form.
            const QString file = workPath(QStringLiteral("out.") + QLatin1String(row.suffix));
            // Written below as PNG32 at 8 bits a channel, so the 16-bit rows are compared at 8
            // bits as well. The three file names are reused, and each pass writes them again
            // before reading.
            const QString expected = workPath(QStringLiteral("expected.png"));
            ASSERT_TRUE(PictureWitness::convert(QStringList{png} + row.options + QStringList{file}));
            // What the conversion left of the picture (grey, two tones), by ImageMagick.
            ASSERT_TRUE(PictureWitness::convert(QStringList{png} + row.witness
                                                + QStringList{QStringLiteral("-depth"), QStringLiteral("8"),
                                                              QStringLiteral("PNG32:") + expected}));
            QImage image;
            // Stops here on a failure, as the comparisons below need a decoded picture.
            ASSERT_EQ(PhotoshopImage::decode(Fixtures::readFile(file), kPhotoshopBudget, image), 0);
            EXPECT_EQ(image.size(), size);
            EXPECT_EQ(image.hasAlphaChannel(), row.alpha);
            const int difference = PictureWitness::largestDifference(image, QImage(expected), row.alpha);
            // A negative difference would slip through the upper bound alone, so it is ruled out
            // separately.
            EXPECT_GE(difference, 0);
            EXPECT_LE(difference, row.tolerance);
        }
    }
}

TEST_F(PhotoshopImageTest, TakesTheResolution)
{
    if (!PictureWitness::hasConvert())
        GTEST_SKIP() << "convert is missing";
    const QString png = workPath(QStringLiteral("in.png"));
    const QString psd = workPath(QStringLiteral("out.psd"));
    ASSERT_TRUE(PictureWitness::sample(8, 8).save(png));
    ASSERT_TRUE(PictureWitness::convert(
        {png, QStringLiteral("-units"), QStringLiteral("PixelsPerInch"), QStringLiteral("-density"),
         QStringLiteral("300x150"), psd}));
    QImage image;
    ASSERT_EQ(PhotoshopImage::decode(Fixtures::readFile(psd), kPhotoshopBudget, image), 0);
    // QImage keeps dots per metre and an inch is 0.0254 m: 300 dpi gives 11811 and 150 dpi gives
    // 5906 after rounding. The two axes differ so that swapping them would show.
    EXPECT_EQ(image.dotsPerMeterX(), std::lround(300 / 0.0254));
    EXPECT_EQ(image.dotsPerMeterY(), std::lround(150 / 0.0254));
}

// A header packed by hand, then the sections each of a length of 0, compression raw.
QByteArray header(int version, int channels, quint32 height, quint32 width, int depth, int mode)
{
    QByteArray bytes("8BPS");
    // Appends the value in the given number of bytes, highest first as the format asks: put(3, 2)
    // gives 00 03. The parameter width is the lambda's own and hides the picture's width inside
    // it.
    const auto put = [&bytes](quint64 value, int width) {
        for (int i = width - 1; i >= 0; --i)
            bytes += char((value >> (8 * i)) & 0xFF);
    };
    put(quint64(version), 2);
    bytes += QByteArray(6, '\0');
    put(quint64(channels), 2);
    // The format stores the height before the width.
    put(height, 4);
    put(width, 4);
    put(quint64(depth), 2);
    put(quint64(mode), 2);
    put(0, 4);
    put(0, 4);
    // The last section's length takes 8 bytes in version 2 and 4 otherwise, while the two lengths
    // before it stay at 4. With the wrong size here, the compression word that follows would be
    // read from the wrong place.
    put(0, version == 2 ? 8 : 4);
    return bytes;
}

TEST(PhotoshopImage, AnswersCodes)
{
    // The two-byte compression word that follows the sections; 0 means the samples are stored raw.
    const QByteArray raw = QByteArray(2, '\0');
    // Raw samples are stored channel after channel; with a single pixel that is just one byte each
    // of red, green and blue.
    const QByteArray pixel = QByteArray("\x10\x20\x30", 3);
    struct Row {
        const char* name;
        QByteArray bytes;
        // kNoImageDecoder is for a well-formed picture of a kind that is not read, such as Lab or
        // 32-bit. kDamagedFork is for a header that contradicts itself or the format, such as RGB
        // with two channels or a width of 0.
        int code;
    };
    const Row rows[] = {
        // Refused from the header alone, before anything is made.
        {"100000 x 100000", header(1, 3, 100000, 100000, 8, 3) + raw, ResultCodes::kOutOfMemory},
        {"100000 x 100000 large document", header(2, 3, 100000, 100000, 8, 3) + raw, ResultCodes::kOutOfMemory},
        {"one pixel", header(1, 3, 1, 1, 8, 3) + raw + pixel, 0},
        {"zip compressed", header(1, 3, 1, 1, 8, 3) + QByteArray("\0\2", 2) + pixel, ResultCodes::kNoImageDecoder},
        {"32-bit", header(1, 3, 1, 1, 32, 3) + raw + QByteArray(12, '\0'), ResultCodes::kNoImageDecoder},
        {"Lab", header(1, 3, 1, 1, 8, 9) + raw + pixel, ResultCodes::kNoImageDecoder},
        {"RGB of 2 channels", header(1, 2, 1, 1, 8, 3) + raw + pixel, ResultCodes::kDamagedFork},
        {"no width", header(1, 3, 1, 0, 8, 3) + raw, ResultCodes::kDamagedFork},
        {"indexed without palette", header(1, 1, 1, 1, 8, 2) + raw + "\1", ResultCodes::kDamagedFork},
        {"version 3", header(3, 3, 1, 1, 8, 3) + raw + pixel, ResultCodes::kDamagedFork},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QImage image;
        EXPECT_EQ(PhotoshopImage::decode(row.bytes, kPhotoshopBudget, image), row.code);
        // A picture may exist only on success; every refused row has to leave the image null.
        EXPECT_EQ(image.isNull(), row.code != 0);
        if (row.code == 0)
            EXPECT_EQ(image.pixel(0, 0), qRgb(0x10, 0x20, 0x30));
    }
}

}
