#include "formats/PictImage.h"

#include "formats/ResultCodes.h"
#include "support/Fixtures.h"
#include "formats/support/PictureWitness.h"
#include "support/TempHome.h"

#include <QBuffer>

#include <gtest/gtest.h>

namespace {

const ImageBudget kPictBudget = ImageBudget::ofBytes(256LL * 1024 * 1024);

class PictImageTest : public TempHomeTest {
protected:
    // The sample written as a PNG of 8 bits a channel.
    QString writeSample(int width, int height)
    {
        const QString path = workPath(QStringLiteral("in.png"));
        EXPECT_TRUE(PictureWitness::sample(width, height).save(path));
        return path;
    }
};

// What ImageMagick writes: 32-bit direct pixels packed per component plane, and 8-bit indexed
// rows with a colour table.
TEST_F(PictImageTest, DecodesWhatImageMagickWrites)
{
    if (!PictureWitness::hasConvert())
        GTEST_SKIP() << "convert is missing";
    struct Row {
        const char* name;
        QStringList options;
    };
    const Row rows[] = {
        {"direct 32-bit", {}},
        {"indexed with colour table", {QStringLiteral("-type"), QStringLiteral("Palette")}},
    };
    // Wider than 250 bytes a row too, where the row lengths take two bytes.
    for (const QSize size : {QSize(37, 23), QSize(300, 9)}) {
        const QString png = writeSample(size.width(), size.height());
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            SCOPED_TRACE(size.width());
            const QString pict = workPath(QStringLiteral("out.pict"));
            ASSERT_TRUE(PictureWitness::convert(QStringList{png} + row.options + QStringList{pict}));
            QImage image;
            ASSERT_EQ(PictImage::decode(Fixtures::readFile(pict), kPictBudget, image), 0);
            EXPECT_EQ(image.size(), size);
            const int difference = PictureWitness::largestDifference(image, QImage(png));
            EXPECT_GE(difference, 0);
            EXPECT_LE(difference, 2);
        }
    }
}

// Built with python3's struct: a compressed QuickTime picture holding a JPEG (drawn as Qt's
// JPEG reader draws it), 16-bit direct pixels packed in words in a picture without the file
// header, and a version 1 picture holding a 1-bit bitmap; each behind opcodes to skip.
TEST_F(PictImageTest, DecodesBuiltPictures)
{
    if (!PictureWitness::hasConvert())
        GTEST_SKIP() << "convert is missing";
    const int width = 37;
    const int height = 23;
    const QString png = writeSample(width, height);
    const QString jpeg = workPath(QStringLiteral("in.jpg"));
    const QString rgb = workPath(QStringLiteral("in.rgb"));
    const QString gray = workPath(QStringLiteral("in.gray"));
    ASSERT_TRUE(PictureWitness::convert({png, QStringLiteral("-quality"), QStringLiteral("90"), jpeg}));
    ASSERT_TRUE(PictureWitness::convert({png, QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("rgb:") + rgb}));
    ASSERT_TRUE(PictureWitness::convert(
        {png, QStringLiteral("-depth"), QStringLiteral("8"), QStringLiteral("-colorspace"), QStringLiteral("gray"),
         QStringLiteral("gray:") + gray}));

    // The 1-bit picture: black where the grey is below half.
    const QByteArray grays = Fixtures::readFile(gray);
    ASSERT_EQ(grays.size(), width * height);
    QImage bilevel(width, height, QImage::Format_RGB32);
    for (int i = 0; i < grays.size(); ++i)
        bilevel.setPixel(i % width, i / width, quint8(grays[i]) < 128 ? qRgb(0, 0, 0) : qRgb(255, 255, 255));

    struct Row {
        const char* kind;
        QString source;
        QImage expected;
        int tolerance;
    };
    const Row rows[] = {
        {"pict-quicktime", jpeg, QImage(jpeg, "jpeg"), 0},
        {"pict-direct16", rgb, QImage(png), 8},
        {"pict-bitmap", gray, bilevel, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        const QString pict = workPath(QStringLiteral("out.pict"));
        ASSERT_TRUE(PictureWitness::buildPicture(
            {QLatin1String(row.kind), pict, QString::number(width), QString::number(height), row.source}));
        QImage image;
        ASSERT_EQ(PictImage::decode(Fixtures::readFile(pict), kPictBudget, image), 0);
        const int difference = PictureWitness::largestDifference(image, row.expected);
        EXPECT_GE(difference, 0);
        EXPECT_LE(difference, row.tolerance);
    }
}

// Small pictures packed by hand: a frame the bitmap does not fill, and what answers which code.
QByteArray word(int value)
{
    QByteArray bytes(2, '\0');
    bytes[0] = char((value >> 8) & 0xFF);
    bytes[1] = char(value & 0xFF);
    return bytes;
}
QByteArray rect(int top, int left, int bottom, int right)
{
    return word(top) + word(left) + word(bottom) + word(right);
}
// A version 2 picture of the frame holding body, ended.
QByteArray picture(const QByteArray& frame, const QByteArray& body)
{
    QByteArray bytes = word(0) + frame + word(0x0011) + word(0x02FF) + word(0x0C00) + QByteArray(24, '\0') + body;
    if (bytes.size() % 2)
        bytes += '\0';
    return bytes + word(0x00FF);
}
// 32-bit direct pixels, unpacked (rows under 8 bytes are never packed): one row of one pixel.
QByteArray directPixel(const QByteArray& bounds, const QByteArray& target, QRgb colour)
{
    return word(0x009A) + QByteArray("\0\0\0\xFF", 4) + word(0x8004) + bounds + word(0) + word(1)
        + QByteArray(4 + 8 + 2, '\0') + word(32) + word(3) + word(8) + QByteArray(12, '\0') + bounds + target
        + word(0) + QByteArray(1, '\0').append(char(qRed(colour))).append(char(qGreen(colour))).append(char(qBlue(colour)));
}

TEST(PictImage, DrawsAtTheTargetInsideTheFrame)
{
    // A frame that does not start at 0, a pixel drawn at (3, 2) of it, scaled to 2x2.
    const QByteArray bytes = picture(rect(10, 20, 14, 26),
                                     directPixel(rect(0, 0, 1, 1), rect(12, 23, 14, 25), qRgb(10, 200, 30)));
    QImage image;
    ASSERT_EQ(PictImage::decode(bytes, kPictBudget, image), 0);
    ASSERT_EQ(image.size(), QSize(6, 4));
    EXPECT_EQ(image.pixel(3, 2), qRgb(10, 200, 30));
    EXPECT_EQ(image.pixel(4, 3), qRgb(10, 200, 30));
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
}

TEST(PictImage, AnswersCodes)
{
    const QByteArray onePixel = directPixel(rect(0, 0, 1, 1), rect(0, 0, 1, 1), qRgb(1, 2, 3));
    struct Row {
        const char* name;
        QByteArray bytes;
        int code;
    };
    const Row rows[] = {
        // 60000 x 60000 pixels do not fit the budget: refused before anything is made.
        {"frame beyond the budget", picture(rect(-30000, -30000, 30000, 30000), onePixel), ResultCodes::kOutOfMemory},
        {"bitmap beyond the budget", picture(rect(0, 0, 1, 1), directPixel(rect(0, 0, 30000, 30000), rect(0, 0, 1, 1), 0)),
         ResultCodes::kOutOfMemory},
        {"empty frame", picture(rect(5, 5, 5, 9), onePixel), ResultCodes::kDamagedFork},
        {"no bitmap", picture(rect(0, 0, 1, 1), word(0x0030) + rect(0, 0, 1, 1)), ResultCodes::kNoImageDecoder},
        {"24-bit direct pixels", picture(rect(0, 0, 1, 1), QByteArray(onePixel).replace(34, 2, word(24))),
         ResultCodes::kNoImageDecoder},
        {"no end", picture(rect(0, 0, 1, 1), onePixel).chopped(2), ResultCodes::kDamagedFork},
        {"no version", QByteArray(40, '\0'), ResultCodes::kDamagedFork},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QImage image;
        EXPECT_EQ(PictImage::decode(row.bytes, kPictBudget, image), row.code);
        EXPECT_TRUE(image.isNull());
    }
}

TEST(PictImage, ProbesWithAndWithoutTheFileHeader)
{
    const QByteArray bytes = picture(rect(0, 0, 1, 1), directPixel(rect(0, 0, 1, 1), rect(0, 0, 1, 1), 0));
    EXPECT_EQ(PictImage::version(bytes), 2);
    EXPECT_EQ(PictImage::version(QByteArray(PictImage::kFileHeaderSize, '\0') + bytes), 2);
    EXPECT_EQ(PictImage::version(QByteArray(10, '\0') + QByteArray("\x11\x01\xFF\0", 4)), 1);
    EXPECT_EQ(PictImage::version(QByteArray("\x89PNG\r\n\x1a\n") + QByteArray(600, '\0')), 0);
}

}
