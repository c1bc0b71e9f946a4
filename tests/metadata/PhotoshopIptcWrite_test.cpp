/*
 * Checks that MetaData::ZwriteIPTCDataSub puts IPTC records and URLs into JPEG and Photoshop files
 * according to their data, and takes them out again. Each test makes real files with Qt or
 * ImageMagick, writes into them and lets exiftool read the result back as an outside judge. The
 * fixture swaps the global image type list for the default one while a test runs and restores it
 * afterwards.
 */
#include "metadata/MetaData.h"

#include "foundation/Types.h"
#include "metadata/support/IptcSettings.h"
#include "metadata/support/IptcValues.h"
#include "metadata/support/IptcWitness.h"
#include "items/TempFile.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>
#include <QImage>
#include <QJsonObject>

#include <gtest/gtest.h>

using IptcWitness::exiftoolWarnings;

class PhotoshopIptcWriteTest : public TempHomeTest {
protected:
    IptcSettings m_iptc;
    QString m_imageTypes;

    void SetUp() override
    {
        TempHomeTest::SetUp();
        // Saved before the tools are looked for: googletest runs TearDown even after a skip, and
        // it would otherwise set the global list to a still empty m_imageTypes.
        m_imageTypes = std::exchange(Types::Eimagetypes, QString::fromLatin1(Types::kDefaultImage));
        for (const char* tool : {"exiftool", "exiv2", "convert"}) {
            if (!Fixtures::hasTool(QString::fromLatin1(tool)))
                GTEST_SKIP() << tool << " is not installed";
        }
    }
    void TearDown() override
    {
        Types::Eimagetypes = m_imageTypes;
        TempFile::setJournal({});
        TempHomeTest::TearDown();
    }

    // ImageMagick writes the Photoshop file, with resources of its own before ours.
    QString psd(const QString& name)
    {
        const QString path = workPath(name);
        // convert takes the output format from the extension, so the name has to end in .psd; the
        // signature is checked next.
        EXPECT_EQ(Fixtures::runTool("convert", {"-size", "16x8", "xc:#cc6633", path}).exitCode, 0);
        EXPECT_EQ(Fixtures::readFile(path).left(4), "8BPS");
        return path;
    }
    QString jpeg(const QString& name)
    {
        QImage picture(24, 16, QImage::Format_RGB32);
        picture.fill(QColor(40, 120, 200));
        const QString path = workPath(name);
        EXPECT_TRUE(picture.save(path, "JPEG", 90));
        return path;
    }
};

// The data decide which writer runs, whatever the name says; exiftool finds a clean file.
TEST_F(PhotoshopIptcWriteTest, TheWriterIsChosenByTheData)
{
    const QByteArray record = IptcValues::record({{105, "Harbour"}, {25, "sea"}});
    const struct {
        const char* name;
        QString made;
        QString renamed;
        QString fileType;     // as exiftool names what it reads
    } cases[] = {
        {"a JPEG named .tif", jpeg("a.jpg"), "a.tif", "JPEG"},
        {"a JPEG named .psd", jpeg("b.jpg"), "b.psd", "JPEG"},
        {"a Photoshop file named .jpg", psd("c.psd"), "c.jpg", "PSD"},
        {"a Photoshop file named .txt", psd("d.psd"), "d.txt", "PSD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = workPath(c.renamed);
        // Each file is made under its true extension and renamed only then, so that name and data
        // disagree while the bytes stay the same.
        ASSERT_TRUE(QFile::rename(c.made, path));
        const FolderItem item = FolderItem::fromPath(path);
        EXPECT_EQ(MetaData::iptcHolderOf(item),
                  c.fileType == "JPEG" ? MetaData::IptcHolder::Jpeg : MetaData::IptcHolder::Photoshop);
        ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, record, "http://example.org/"), 0);
        // The record belongs in the file's data; nothing may land in a resource fork.
        EXPECT_EQ(item.ResourceForkLength(), 0);
        const Fixtures::ToolResult type = Fixtures::runTool("exiftool", {"-s3", "-FileType", path});
        EXPECT_EQ(type.out.trimmed(), c.fileType.toUtf8());
        const QJsonObject read = IptcWitness::exiftoolRead(path);
        EXPECT_EQ(read["Headline"].toString(), "Harbour");
        EXPECT_EQ(read["URL"].toString(), "http://example.org/");
        // Under its name exiftool only says the extension is wrong; under the right one, nothing.
        const QString rightlyNamed = path + QLatin1Char('.') + c.fileType.toLower();
        // The right extension is put behind the wrong one: a.tif is copied to a.tif.jpeg, c.jpg to
        // c.jpg.psd.
        ASSERT_TRUE(QFile::copy(path, rightlyNamed));
        EXPECT_EQ(exiftoolWarnings(rightlyNamed), QString());
    }
    // The holders by their first bytes, as the readers tell them.
    const struct {
        QByteArray head;
        MetaData::IptcHolder holder;
    } heads[] = {
        {QByteArray("\xFF\xD8\xFF\xE0", 4), MetaData::IptcHolder::Jpeg},
        {QByteArray("II\x2A\x00", 4), MetaData::IptcHolder::Tiff},
        {QByteArray("MM\x00\x2A", 4), MetaData::IptcHolder::Tiff},
        {"8BPS", MetaData::IptcHolder::Photoshop},
        {"GIF89a", MetaData::IptcHolder::None},
        {QByteArray("\xFF", 1), MetaData::IptcHolder::None},
        {{}, MetaData::IptcHolder::None},
    };
    // This overload sees only bytes. A lone FF is too little for a JPEG, and an empty head gives
    // None as well. The TIFF heads above carry explicit sizes because they contain a zero byte.
    for (const auto& h : heads) {
        SCOPED_TRACE(h.head.toHex().constData());
        EXPECT_EQ(MetaData::iptcHolderOf(h.head), h.holder);
    }
}

// An empty record or URL takes its block away, in a JPEG and in a Photoshop file alike; the
// other resources stay.
TEST_F(PhotoshopIptcWriteTest, AnEmptyRecordOrUrlRemovesItsBlock)
{
    const QByteArray record = IptcValues::record({{105, "Harbour"}});
    // Each file goes through three writes in turn: record and URL, the record alone, then neither.
    for (const QString& path : {jpeg("e.jpg"), psd("e.psd")}) {
        SCOPED_TRACE(qPrintable(path));
        const FolderItem item = FolderItem::fromPath(path);
        ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, record, "http://example.org/"), 0);
        const QJsonObject full = IptcWitness::exiftoolRead(path);
        // Asserted, so that the absences checked further down come from a removal and not from a
        // first write that never took.
        ASSERT_EQ(full["Headline"].toString(), "Harbour");
        ASSERT_EQ(full["URL"].toString(), "http://example.org/");

        // The record is passed again although it has not changed, since an empty one would remove
        // its block too.
        ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, record, {}), 0);
        QJsonObject read = IptcWitness::exiftoolRead(path);
        EXPECT_EQ(read["Headline"].toString(), "Harbour");
        EXPECT_FALSE(read.contains("URL"));

        ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, {}, {}), 0);
        read = IptcWitness::exiftoolRead(path);
        EXPECT_FALSE(read.contains("Headline"));
        // exiv2 would list an empty block's record; exiftool tells whether the block is there.
        const Fixtures::ToolResult blocks = Fixtures::runTool("exiftool", {"-s", "-a", "-u", "-Photoshop:all", "-IPTC:all", "-v3", path});
        EXPECT_FALSE(blocks.out.contains("IPTCData")) << blocks.out.constData();
        EXPECT_FALSE(blocks.out.contains("URL")) << blocks.out.constData();
        EXPECT_EQ(exiftoolWarnings(path), QString());
    }
    // The Photoshop file keeps ImageMagick's own resources.
    const QByteArray file = Fixtures::readFile(workPath("e.psd"));
    // A second file made by the same command stands for the state before the writes. Equal bytes
    // show more than that the resources are still there: every length and padding byte changed by
    // adding the blocks must be back as well. This relies on convert writing the same bytes for
    // the same picture each time.
    const QByteArray fresh = Fixtures::readFile(psd("fresh.psd"));
    EXPECT_EQ(file, fresh);
}
