#include "formats/PictWriter.h"

#include "formats/PackBits.h"
#include "formats/PictImage.h"
#include "formats/support/PictureWitness.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const ImageBudget kBudget = ImageBudget::ofBytes(64LL * 1024 * 1024);

// Runs around the 128-byte limit of one header, runs of two (kept literal) and of three.
TEST(PackBits, WhatItPacksUnpacksToTheSameBytes)
{
    const struct {
        std::string name;
        QByteArray bytes;
    } cases[] = {
        {"one byte", "a"},
        {"pairs", "aabbccdd"},
        {"three in the middle", "abcccde"},
        {"run of 128", QByteArray(128, 'x')},
        {"run of 129", QByteArray(129, 'x')},
        {"run of 300 after a literal", "q" + QByteArray(300, '\0')},
        {"literal of 200", QByteArray::fromRawData("0123456789", 10).repeated(20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray packed = PackBits::pack(c.bytes);
        QByteArray unpacked(c.bytes.size(), '?');
        ASSERT_TRUE(PackBits::unpack(packed, 1, reinterpret_cast<std::uint8_t*>(unpacked.data()), unpacked.size()));
        EXPECT_EQ(unpacked, c.bytes);
        // Nothing of a run is left over past the bytes.
        QByteArray longer(c.bytes.size() + 1, '?');
        EXPECT_FALSE(PackBits::unpack(packed, 1, reinterpret_cast<std::uint8_t*>(longer.data()), longer.size()));
    }
}

// Our reader reads back the pixels written: narrow rows that go out unpacked, rows with
// one-byte and with two-byte lengths (above 250 row bytes). ImageMagick, the outside reader,
// takes rows under 8 bytes and the length width of rows of 3 to 4 times 63 to 83 bytes its own
// way, so it witnesses the sizes it reads as QuickDraw does.
class PictWriterTest : public TempHomeTest {};

TEST_F(PictWriterTest, ReadsBackAsTheSamePicture)
{
    const struct {
        QSize size;
        bool imageMagickReads;
    } cases[] = {
        {QSize(1, 3), false}, {QSize(2, 2), false}, {QSize(62, 5), true}, {QSize(63, 5), false}, {QSize(128, 85), true},
    };
    for (const auto& c : cases) {
        const QSize size = c.size;
        SCOPED_TRACE(size.width());
        const QImage sample = PictureWitness::sample(size.width(), size.height());
        const QByteArray pict = PictWriter::encode(sample);
        ASSERT_FALSE(pict.isEmpty());
        EXPECT_EQ(PictImage::version(pict), 2);
        QImage ours;
        ASSERT_EQ(PictImage::decode(pict, kBudget, ours), 0);
        EXPECT_EQ(PictureWitness::largestDifference(ours, sample), 0);

        if (!c.imageMagickReads || !PictureWitness::hasConvert())
            continue;
        const QString file = workPath(QStringLiteral("small.pict"));
        const QString png = workPath(QStringLiteral("small.png"));
        ASSERT_TRUE(Fixtures::writeFile(file, QByteArray(PictImage::kFileHeaderSize, '\0') + pict));
        ASSERT_TRUE(PictureWitness::convert({file, png}));
        EXPECT_EQ(PictureWitness::largestDifference(QImage(png), sample), 0);
    }
}

TEST(PictWriter, TransparencyGoesOntoWhiteAndOversizeIsRefused)
{
    QImage clear(4, 2, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);
    QImage read;
    ASSERT_EQ(PictImage::decode(PictWriter::encode(clear), kBudget, read), 0);
    EXPECT_EQ(read.pixel(3, 1), qRgb(255, 255, 255));

    EXPECT_TRUE(PictWriter::encode(QImage()).isEmpty());
    EXPECT_TRUE(PictWriter::encode(QImage(PictWriter::kLargestSide + 1, 1, QImage::Format_RGB32)).isEmpty());
    EXPECT_FALSE(PictWriter::encode(QImage(PictWriter::kLargestSide, 1, QImage::Format_RGB32)).isEmpty());
}

}
