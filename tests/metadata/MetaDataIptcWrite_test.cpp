#include "metadata/MetaData.h"

#include "formats/ResultCodes.h"
#include "foundation/Types.h"
#include "metadata/support/IptcValues.h"
#include "metadata/support/IptcWitness.h"
#include "metadata/support/WriteRefusal.h"
#include "platform/AlertPresenter.h"
#include "platform/ItemResourceFork.h"
#include "platform/support/JpegWitness.h"
#include "settings/MetaData.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

class MetaDataIptcWriteTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        MetaData::iptctextencodingIntFrom = MetaData::iptctextencodingIntTo = 126;
    }
    void TearDown() override
    {
        MetaData::iptctextencodingIntFrom = MetaData::iptctextencodingIntTo = 0;
        TempHomeTest::TearDown();
    }

    FolderItem image(const QString& name, const char* format)
    {
        QImage picture(40, 24, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 6, y * 10, 128));
        const QString path = workPath(name);
        EXPECT_TRUE(picture.save(path, format));
        return FolderItem::fromPath(path);
    }
};

// The record goes into the JPEG's own data, where exiftool reads it; the pixels stay and no
// resource fork is made. An empty record and URL take the blocks out again.
TEST_F(MetaDataIptcWriteTest, AJpegGetsTheRecordInItsOwnData)
{
    if (!Fixtures::hasTool(QStringLiteral("exiftool")) || !Fixtures::hasTool(QStringLiteral("djpeg")))
        GTEST_SKIP() << "exiftool or djpeg is not installed";
    const FolderItem item = image(QStringLiteral("harbour.jpg"), "JPEG");
    const QByteArray pixels = JpegWitness::pixels(item.path());
    ASSERT_FALSE(pixels.isEmpty());
    const QByteArray record = IptcValues::record({{25, "boat"}, {25, "sea"}, {105, "Harbour"}, {120, "Café au lait"}});

    ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, record, "http://example.org/harbour"), 0);
    QJsonObject read = IptcWitness::exiftoolRead(item.path());
    EXPECT_EQ(read["Headline"].toString(), "Harbour");
    EXPECT_EQ(read["Caption-Abstract"].toString(), QString::fromUtf8("Café au lait"));
    EXPECT_EQ(read["Keywords"].toArray(), (QJsonArray{"boat", "sea"}));
    EXPECT_EQ(read["URL"].toString(), "http://example.org/harbour");
    EXPECT_EQ(JpegWitness::pixels(item.path()), pixels);
    EXPECT_EQ(item.withoutSnapshot().ResourceForkLength(), 0);

    // An odd-length record, then nothing at all.
    ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, IptcValues::record({{105, "Odd"}}), QByteArray()), 0);
    read = IptcWitness::exiftoolRead(item.path());
    EXPECT_EQ(read["Headline"].toString(), "Odd");
    EXPECT_FALSE(read.contains("URL"));
    ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, QByteArray(), QByteArray()), 0);
    read = IptcWitness::exiftoolRead(item.path());
    EXPECT_FALSE(read.contains("Headline"));
    EXPECT_EQ(JpegWitness::pixels(item.path()), pixels);
}

// Files whose data this writer cannot take say so and stay as they were.
TEST_F(MetaDataIptcWriteTest, DataItCannotWriteIsAFailureAndTheFileStays)
{
    const QByteArray record = IptcValues::record({{105, "Headline"}});
    const struct {
        const char* name;
        QString file;
        QByteArray bytes;
        int result;
    } cases[] = {
        {"a .jpg that is no JPEG", "fake.jpg", "GIF89a not a jpeg", -999231},
        {"a JPEG cut short", "cut.jpg", QByteArray("\xFF\xD8\xFF\xE0\x00\x10JFIF", 10), ResultCodes::kDamagedFork},
        {"TIFF", "scan.tif", QByteArray("MM\x00\x2A\x00\x00\x00\x08", 8), ResultCodes::kUnimplemented},
        {"Photoshop", "layers.psd", "8BPS", ResultCodes::kUnimplemented},
        {"no kind with data for IPTC", "notes.txt", "text", -7785458},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Fixtures::writeFile(workPath(c.file), c.bytes));
        const FolderItem item = FolderItem::fromPath(workPath(c.file));
        EXPECT_EQ(MetaData::ZwriteIPTCDataSub(item, record, "u"), c.result);
        EXPECT_EQ(Fixtures::readFile(workPath(c.file)), c.bytes);
    }
    EXPECT_EQ(MetaData::ZwriteIPTCDataSub(FolderItem::fromPath(workPath("gone.jpg")), record, {}),
              ResultCodes::kFileNotFound);
}

// Other files keep the record in their resource fork, under the three resources, with their
// data, type and creator as they were.
TEST_F(MetaDataIptcWriteTest, OtherFilesGetTheRecordInTheirResourceFork)
{
    const FolderItem item = image(QStringLiteral("scan.png"), "PNG");
    ASSERT_EQ(item.setMacType(QStringLiteral("PNGf")), 0);
    ASSERT_EQ(item.setMacCreator(QStringLiteral("prvw")), 0);
    const QString sha = Fixtures::sha256Of(item.path());
    const QByteArray record = IptcValues::record({{105, "Scan"}});

    for (const QByteArray& url : {QByteArray("http://example.org"), QByteArray()}) {
        SCOPED_TRACE(url.constData());
        ASSERT_EQ(MetaData::XwriteIPTCandURLResources(item.withoutSnapshot(), record, url), 0);
        const FolderItem now = item.withoutSnapshot();
        EXPECT_EQ(Fixtures::sha256Of(item.path()), sha);
        EXPECT_EQ(now.MacType(), "PNGf");
        EXPECT_EQ(now.MacCreator(), "prvw");
        const std::unique_ptr<ItemResourceFork> fork = now.OpenResourceFork();
        ASSERT_TRUE(fork);
        EXPECT_EQ(fork->GetResource(QStringLiteral("ANPA"), 10000), record);
        EXPECT_EQ(fork->GetResource(QStringLiteral("8BIM"), 1028), record);
        EXPECT_TRUE(fork->hasResource(QStringLiteral("8BIM"), 1035));
        EXPECT_EQ(fork->GetResource(QStringLiteral("8BIM"), 1035), url);
    }
}

// A folder that takes no new file: neither writer can put its file beside the old one, and the
// old one stays whole.
TEST_F(MetaDataIptcWriteTest, AFolderThatRefusesNewFilesIsAFailure)
{
    ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("locked"))));
    const FolderItem jpeg = image(QStringLiteral("locked/photo.jpg"), "JPEG");
    const FolderItem png = image(QStringLiteral("locked/scan.png"), "PNG");
    const QByteArray jpegBytes = Fixtures::readFile(jpeg.path());
    int jpegResult = 0;
    int pngResult = 0;
    {
        const WriteRefusal refusal(workPath(QStringLiteral("locked")));
        jpegResult = MetaData::ZwriteIPTCDataSub(jpeg, IptcValues::record({{105, "H"}}), {});
        pngResult = MetaData::XwriteIPTCandURLResources(png, IptcValues::record({{105, "H"}}), {});
    }
    EXPECT_NE(jpegResult, 0);
    EXPECT_NE(pngResult, 0);
    EXPECT_EQ(Fixtures::readFile(jpeg.path()), jpegBytes);
    EXPECT_EQ(png.withoutSnapshot().ResourceForkLength(), 0);
}

// A resource fork that does not read is reported by both resource writers and left as it was:
// a new fork in its place would lose whatever else it held.
TEST_F(MetaDataIptcWriteTest, ADamagedResourceForkIsNeverReplaced)
{
    const FolderItem item = image(QStringLiteral("damaged.png"), "PNG");
    ASSERT_EQ(MetaData::XwriteIPTCandURLResources(item, IptcValues::record({{105, "Old"}}), {}), 0);
    const QString sidecar = workPath(QStringLiteral("._damaged.png"));
    QByteArray bytes = Fixtures::readFile(sidecar);
    ASSERT_GT(bytes.size(), 50);
    // Entry 2 (the fork): its data offset and map offset point far past its end.
    qsizetype forkAt = -1;
    const int count = (quint8(bytes[24]) << 8) | quint8(bytes[25]);
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = 26 + 12 * i;
        if (bytes.mid(entry, 4) == QByteArray("\0\0\0\x02", 4))
            forkAt = (quint8(bytes[entry + 4]) << 24) | (quint8(bytes[entry + 5]) << 16) | (quint8(bytes[entry + 6]) << 8)
                     | quint8(bytes[entry + 7]);
    }
    ASSERT_GT(forkAt, 0);
    bytes.replace(forkAt, 8, QByteArray(8, '\xFF'));
    ASSERT_TRUE(Fixtures::writeFile(sidecar, bytes));

    EXPECT_NE(MetaData::XwriteIPTCandURLResources(item, IptcValues::record({{105, "New"}}), {}), 0);
    EXPECT_EQ(Fixtures::readFile(sidecar), bytes);
    // The info list's save of the shown item: the same refusal, shown in an alert.
    RecordingAlertPresenter alerts;
    ItemMetadata shown;
    const QString savedImageTypes = Types::Eimagetypes;
    Types::Eimagetypes = QString::fromLatin1(Types::kDefaultImage);
    ASSERT_EQ(MetaData::MgetIPTC(item.withoutSnapshot(), shown), 0);
    QString headline = QStringLiteral("New");
    ASSERT_EQ(MetaData::ZwriteIPTC(shown, item.withoutSnapshot(), 105, headline), 0);
    EXPECT_NE(MetaData::ZwriteIPTCdata(shown, item.withoutSnapshot()), 0);
    Types::Eimagetypes = savedImageTypes;
    EXPECT_EQ(alerts.alerts.size(), 1);
    EXPECT_EQ(Fixtures::readFile(sidecar), bytes);
}
