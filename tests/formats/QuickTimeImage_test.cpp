/*
 * Checks the decoding of QuickTime image files that wrap JPEG or raw pixels, and the code returned
 * for each kind of failure. The fixture builds every file with an outside tool from a codec, a
 * depth, a size and a block of data, so the wrapper does not depend on the decoder under test.
 * Good pictures must match their expected image exactly, while refused ones must leave the image
 * null. Both tests are skipped when convert is missing.
 */
#include "formats/QuickTimeImage.h"

#include "formats/ResultCodes.h"
#include "support/Fixtures.h"
#include "formats/support/PictureWitness.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

namespace {

// 256 MiB is ample for the small samples, while 30000 x 30000 pixels at three bytes each already
// come to 2.7 billion bytes.
const ImageBudget kQuickTimeBudget = ImageBudget::ofBytes(256LL * 1024 * 1024);

class QuickTimeImageTest : public TempHomeTest {
protected:
    // A QuickTime image file of the codec around data, packed by python3's struct.
    QByteArray imageFile(const char* codec, int depth, QSize size, const QByteArray& data)
    {
        // Each call overwrites the same two work files. That is fine because the result is read
        // back into memory before the next call, so a table of rows can be built in sequence.
        const QString in = workPath(QStringLiteral("data"));
        const QString out = workPath(QStringLiteral("out.qtif"));
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function that
        // returns void.
        EXPECT_TRUE(Fixtures::writeFile(in, data));
        EXPECT_TRUE(PictureWitness::buildPicture({QStringLiteral("qtif"), out, QLatin1String(codec),
                                                  QString::number(depth), QString::number(size.width()),
                                                  QString::number(size.height()), in}));
        return Fixtures::readFile(out);
    }
};

TEST_F(QuickTimeImageTest, DecodesJpegAndRawPictures)
{
    if (!PictureWitness::hasConvert())
        GTEST_SKIP() << "convert is missing";
    // The odd width shows up any row padding: 37 pixels of three bytes are 111 bytes, which a
    // reader that assumes rows aligned to four bytes would take as 112.
    const QSize size(37, 23);
    const QImage sample = PictureWitness::sample(size.width(), size.height(), true);
    const QString png = workPath(QStringLiteral("in.png"));
    const QString jpeg = workPath(QStringLiteral("in.jpg"));
    const QString rgb = workPath(QStringLiteral("in.rgb"));
    ASSERT_TRUE(sample.save(png));
    ASSERT_TRUE(PictureWitness::convert({png, QStringLiteral("-quality"), QStringLiteral("90"), jpeg}));
    ASSERT_TRUE(PictureWitness::convert({png, QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("rgb:") + rgb}));
    // 32 bits a pixel: alpha first.
    QByteArray argb;
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const QRgb p = sample.pixel(x, y);
            argb.append(char(qAlpha(p))).append(char(qRed(p))).append(char(qGreen(p))).append(char(qBlue(p)));
        }
    // The 24-bit data carries no alpha, so the expected picture keeps the sample's colour values
    // and sets each pixel's alpha to 255.
    QImage opaque = sample.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            opaque.setPixel(x, y, sample.pixel(x, y) | 0xFF000000);

    struct Row {
        const char* codec;
        int depth;
        QByteArray data;
        QImage expected;
        bool alpha;
    };
    // JPEG loses detail, so its row is compared with Qt's own reading of the same JPEG and not
    // with the sample.
    const Row rows[] = {
        {"jpeg", 24, Fixtures::readFile(jpeg), QImage(jpeg, "jpeg"), false},
        {"raw ", 24, Fixtures::readFile(rgb), opaque, false},
        {"raw ", 32, argb, sample, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.codec);
        SCOPED_TRACE(row.depth);
        QImage image;
        ASSERT_EQ(QuickTimeImage::decode(imageFile(row.codec, row.depth, size, row.data), kQuickTimeBudget, image), 0);
        EXPECT_EQ(PictureWitness::largestDifference(image, row.expected, row.alpha), 0);
    }
}

TEST_F(QuickTimeImageTest, AnswersCodes)
{
    if (!PictureWitness::hasConvert())
        GTEST_SKIP() << "convert is missing";
    const QString jpeg = workPath(QStringLiteral("in.jpg"));
    ASSERT_TRUE(PictureWitness::sample(8, 8).save(jpeg, "jpeg"));
    // The same JPEG declaring 65000 x 65000 pixels in its frame header.
    QByteArray huge = Fixtures::readFile(jpeg);
    // FF C0 starts a baseline frame header. Two marker bytes, two length bytes and one precision
    // byte come before the height and width, hence the offset of 5; FD E8 is 65000.
    const qsizetype frame = huge.indexOf("\xFF\xC0");
    ASSERT_GT(frame, 0);
    huge.replace(frame + 5, 4, QByteArray("\xFD\xE8\xFD\xE8", 4));

    struct Row {
        const char* name;
        QByteArray bytes;
        int code;
    };
    // The first row holds only 30 bytes of pixels yet expects the memory code, so the budget has
    // to be checked before the data length. In the second the wrapper says 8 x 8 and only the
    // JPEG's own header is huge, so that size must be checked too. The short raw data has 191 of
    // the 192 bytes needed.
    const Row rows[] = {
        {"raw beyond the budget", imageFile("raw ", 24, QSize(30000, 30000), QByteArray(30, '\0')),
         ResultCodes::kOutOfMemory},
        {"JPEG beyond the budget", imageFile("jpeg", 24, QSize(8, 8), huge), ResultCodes::kOutOfMemory},
        {"raw data short", imageFile("raw ", 24, QSize(8, 8), QByteArray(8 * 8 * 3 - 1, '\0')),
         ResultCodes::kDamagedFork},
        {"raw of 16 bits", imageFile("raw ", 16, QSize(2, 2), QByteArray(8, '\0')), ResultCodes::kNoImageDecoder},
        {"PNG inside", imageFile("png ", 32, QSize(8, 8), QByteArray(40, '\0')), ResultCodes::kNoImageDecoder},
        {"JPEG damaged", imageFile("jpeg", 24, QSize(8, 8), QByteArray("\xFF\xD8\xFF\xD9")), ResultCodes::kDamagedFork},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QImage image;
        EXPECT_EQ(QuickTimeImage::decode(row.bytes, kQuickTimeBudget, image), row.code);
        EXPECT_TRUE(image.isNull());
    }
}

}
