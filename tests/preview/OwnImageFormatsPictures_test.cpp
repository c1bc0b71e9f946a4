/*
 * Writes small PICT, Photoshop and QuickTime image files into a temporary directory and reads them
 * back through QImageReader, checking the format it reports and the size of the decoded image. One
 * PNG sample is the source of all three, the QuickTime file taking it by way of a JPEG, so the
 * conversions must run in that order. A hand-built Photoshop header covers the refusal of an
 * oversized picture.
 */
#include "preview/OwnImageFormats.h"

#include "formats/support/PictureWitness.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QImageReader>

#include <gtest/gtest.h>

namespace {

using OwnImageFormatsPicturesTest = TempHomeTest;

// PICT, Photoshop and QuickTime image files read through QImageReader as the program reads
// any picture: found by their first bytes under a name that says nothing, and by their name.
TEST_F(OwnImageFormatsPicturesTest, ReadsThroughTheImageReader)
{
    if (!PictureWitness::hasConvert())
        GTEST_SKIP() << "convert is missing";
    // Both sides are odd: 29 pixels of 3 bytes make rows of 87 bytes, so a format that aligns its
    // rows has to pad them.
    const QSize size(29, 17);
    const QString png = workPath(QStringLiteral("in.png"));
    const QString jpeg = workPath(QStringLiteral("in.jpg"));
    ASSERT_TRUE(PictureWitness::sample(size.width(), size.height()).save(png));
    ASSERT_TRUE(PictureWitness::convert({png, jpeg}));
    struct Row {
        const char* format;
        QString file;
    };
    const Row rows[] = {
        {"pict", workPath(QStringLiteral("picture.pict"))},
        {"psd", workPath(QStringLiteral("picture.psd"))},
        {"qtif", workPath(QStringLiteral("picture.qtif"))},
    };
    ASSERT_TRUE(PictureWitness::convert({png, rows[0].file}));
    ASSERT_TRUE(PictureWitness::convert({png, rows[1].file}));
    ASSERT_TRUE(PictureWitness::buildPicture({QStringLiteral("qtif"), rows[2].file, QStringLiteral("jpeg"),
                                              QStringLiteral("24"), QString::number(size.width()),
                                              QString::number(size.height()), jpeg}));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.format);
        const QString unnamed = workPath(QStringLiteral("unnamed.bin"));
        // QFile::copy never overwrites, so the copy left by the previous row has to go first; in
        // the first round there is nothing to remove and the result is ignored.
        QFile::remove(unnamed);
        ASSERT_TRUE(QFile::copy(row.file, unnamed));
        for (const QString& path : {row.file, unnamed}) {
            QImageReader reader(path);
            EXPECT_EQ(reader.format(), QByteArray(row.format));
            const QImage image = reader.read();
            EXPECT_EQ(image.size(), size) << reader.errorString().toStdString();
        }
    }
}

// A Photoshop header declaring 100000 x 100000 pixels: the reader's limit refuses it.
TEST_F(OwnImageFormatsPicturesTest, RefusesAPictureBeyondTheReadersLimit)
{
    // The length is given because the literal holds zero bytes, at which QByteArray would
    // otherwise stop.
    QByteArray header("8BPS\0\1\0\0\0\0\0\0\0\3", 14);
    // 00 01 86 A0 is 100000 in big-endian order, for height and then width, followed by depth 8
    // and colour mode 3 (RGB). The 14 zeros are three empty section lengths of 4 bytes and a
    // 2-byte compression code of 0.
    header += QByteArray("\0\1\x86\xA0\0\1\x86\xA0\0\x08\0\x03", 12) + QByteArray(14, '\0');
    const QString path = workPath(QStringLiteral("huge.psd"));
    ASSERT_TRUE(Fixtures::writeFile(path, header));
    QImageReader reader(path);
    // The format is still recognised, so the null image below comes from reading and not from an
    // unknown file type.
    EXPECT_EQ(reader.format(), QByteArray("psd"));
    EXPECT_TRUE(reader.read().isNull());
}

}
