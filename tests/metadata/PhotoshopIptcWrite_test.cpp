#include "metadata/MetaData.h"

#include "formats/IptcRecord.h"
#include "formats/TembryPhotoshopClass.h"
#include "foundation/TextUtilitiesModul.h"
#include "foundation/Types.h"
#include "metadata/support/IptcSettings.h"
#include "metadata/support/IptcValues.h"
#include "metadata/support/IptcWitness.h"
#include "platform/TempFile.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// The values of one dataset as exiftool's JSON holds them: one text, or an array of them.
QStringList exiftoolTexts(const QJsonValue& value)
{
    QStringList out;
    if (value.isArray()) {
        for (const QJsonValue& v : value.toArray())
            out << v.toVariant().toString();
    } else if (!value.isUndefined()) {
        out << value.toVariant().toString();
    }
    return out;
}

// What exiv2 reads of record 2: the values of one key, in file order.
QStringList exiv2Values(const QString& path, const QString& key)
{
    const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("exiv2"), {"-q", "-Pkv", "-g", key, path});
    QStringList out;
    for (const QByteArray& line : r.out.split('\n')) {
        const QString text = QString::fromUtf8(line);
        if (!text.startsWith(key + QLatin1Char(' ')))
            continue;
        out << text.mid(key.size()).trimmed();
    }
    return out;
}

// exiftool's warnings about a file; empty when it has none to give.
QString exiftoolWarnings(const QString& path)
{
    const Fixtures::ToolResult r =
        Fixtures::runTool(QStringLiteral("exiftool"), {"-validate", "-warning", "-a", "-s", path});
    QString out;
    for (const QByteArray& line : r.out.split('\n')) {
        if (!line.trimmed().isEmpty() && !line.startsWith("Validate"))
            out += QString::fromUtf8(line) + QLatin1Char('\n');
    }
    const Fixtures::ToolResult v = Fixtures::runTool(QStringLiteral("exiftool"), {"-s3", "-validate", path});
    if (v.out.trimmed() != "OK")
        out += QStringLiteral("validate: ") + QString::fromUtf8(v.out);
    return out;
}

}

class PhotoshopIptcWriteTest : public TempHomeTest {
protected:
    IptcSettings m_iptc;
    QString m_imageTypes;

    void SetUp() override
    {
        TempHomeTest::SetUp();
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

// Our writer or exiftool's puts caption, keywords and URL into a Photoshop file; exiftool,
// exiv2 and our reader all read the same values back. The cut rows store what a value over
// its field's limit becomes: whole characters of the write encoding, at most the limit's bytes.
TEST_F(PhotoshopIptcWriteTest, ARoundTripReadsTheSameEverywhere)
{
    const QByteArray url300 = "http://example.org/" + QByteArray(300 - 19, 'u');
    const QString longCity = QString(30, QLatin1Char('c')) + QString::fromUtf8("éé");   // 34 bytes in UTF-8
    const QString longHeadline = QString(255, QLatin1Char('h')) + QString::fromUtf8("ü");  // 257 bytes
    const struct {
        const char* name;
        bool exiftoolWrites;
        bool cut;
        QString caption;
        QStringList keywords;
        QByteArray url;
        int dataset;            // one more field, with what it is given and what it stores
        QString given;
        QString stored;
    } cases[] = {
        {"ours, one keyword", false, false, "Harbour at dawn", {"sea"}, "http://example.org/", 90, "Kiel", "Kiel"},
        {"ours, three keywords", false, false, QString::fromUtf8("Hafen über Nacht"), {"sea", "sky", QString::fromUtf8("Möwe")}, {}, 90, "Kiel", "Kiel"},
        {"ours, a 300-byte URL", false, false, "Caption", {"one"}, url300, 90, "Kiel", "Kiel"},
        {"ours, City cut on a character", false, true, "Caption", {"one"}, "http://x/", 90, longCity,
         QString(30, QLatin1Char('c')) + QString::fromUtf8("é")},
        {"ours, Headline cut before a two-byte character", false, true, "Caption", {"one"}, {}, 105, longHeadline,
         QString(255, QLatin1Char('h'))},
        {"exiftool, one keyword", true, false, "Harbour at dawn", {"sea"}, "http://example.org/", 90, "Kiel", "Kiel"},
        {"exiftool, three keywords", true, false, QString::fromUtf8("Hafen über Nacht"), {"sea", "sky", QString::fromUtf8("Möwe")}, "http://example.org/a", 90, "Kiel", "Kiel"},
        {"exiftool, a 300-byte URL", true, false, "Caption", {"one"}, url300, 90, "Kiel", "Kiel"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = psd(QStringLiteral("p%1.psd").arg(n++));
        const QByteArray before = Fixtures::readFile(path);
        if (c.exiftoolWrites) {
            QStringList arguments{"-q", "-overwrite_original", "-charset", "iptc=UTF8",
                                  "-IPTC:Caption-Abstract=" + c.caption, "-Photoshop:URL=" + QString::fromUtf8(c.url)};
            arguments << QStringLiteral("-IPTC:%1=%2").arg(c.dataset == 90 ? "City" : "Headline", c.given);
            for (const QString& keyword : c.keywords)
                arguments << "-IPTC:Keywords=" + keyword;
            arguments << path;
            ASSERT_EQ(Fixtures::runTool("exiftool", arguments).exitCode, 0);
        } else {
            Masse::Eiptccuttaglen = c.cut;
            IptcRecord record;
            const auto add = [&record](int dataset, const QString& text) {
                record.append({IptcRecord::kApplicationRecord, std::uint8_t(dataset),
                               TextUtilitiesModul::ConvertToIPTC(MetaData::ZwriteIPTCcutTaglen(dataset, text))});
            };
            add(120, c.caption);
            for (const QString& keyword : c.keywords)
                add(25, keyword);
            add(c.dataset, c.given);
            Masse::Eiptccuttaglen = false;
            ASSERT_EQ(MetaData::ZwriteIPTCDataSub(FolderItem::fromPath(path), record.encode(), c.url), 0);
            // Only the resource section and its length changed.
            const QByteArray after = Fixtures::readFile(path);
            QByteArrayView oldSection;
            QByteArrayView newSection;
            ASSERT_EQ(TembryPhotoshopClass::sectionOf(before, oldSection), 0);
            ASSERT_EQ(TembryPhotoshopClass::sectionOf(after, newSection), 0);
            const qsizetype start = oldSection.data() - before.data();
            EXPECT_EQ(newSection.data() - after.data(), start);
            EXPECT_EQ(after.left(start - 4), before.left(start - 4));
            EXPECT_EQ(after.sliced(start + newSection.size()), before.sliced(start + oldSection.size()));
            EXPECT_EQ(exiftoolWarnings(path), QString());
        }
        const QJsonObject read = IptcWitness::exiftoolRead(path);
        EXPECT_EQ(read["Caption-Abstract"].toString(), c.caption);
        EXPECT_EQ(exiftoolTexts(read["Keywords"]), c.keywords);
        EXPECT_EQ(read[c.dataset == 90 ? "City" : "Headline"].toVariant().toString(), c.stored);
        EXPECT_EQ(read["URL"].toString().toUtf8(), c.url);

        EXPECT_EQ(exiv2Values(path, "Iptc.Application2.Caption"), QStringList{c.caption});
        EXPECT_EQ(exiv2Values(path, "Iptc.Application2.Keywords"), c.keywords);
        EXPECT_EQ(exiv2Values(path, c.dataset == 90 ? "Iptc.Application2.City" : "Iptc.Application2.Headline"),
                  QStringList{c.stored});

        std::array<QString, MetaData::kIPTCDataSets> fields;
        ASSERT_EQ(MetaData::MgetIPTC(FolderItem::fromPath(path), fields), 0);
        EXPECT_EQ(fields[120], c.caption);
        EXPECT_EQ(fields[25], c.keywords.join(QStringLiteral(", ")));
        EXPECT_EQ(fields[std::size_t(c.dataset)], c.stored);
        EXPECT_EQ(fields[MetaData::kURLDataSet].toUtf8(), c.url);
    }
}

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
        ASSERT_TRUE(QFile::rename(c.made, path));
        const FolderItem item = FolderItem::fromPath(path);
        EXPECT_EQ(MetaData::iptcHolderOf(item),
                  c.fileType == "JPEG" ? MetaData::IptcHolder::Jpeg : MetaData::IptcHolder::Photoshop);
        ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, record, "http://example.org/"), 0);
        EXPECT_EQ(item.ResourceForkLength(), 0);
        const Fixtures::ToolResult type = Fixtures::runTool("exiftool", {"-s3", "-FileType", path});
        EXPECT_EQ(type.out.trimmed(), c.fileType.toUtf8());
        const QJsonObject read = IptcWitness::exiftoolRead(path);
        EXPECT_EQ(read["Headline"].toString(), "Harbour");
        EXPECT_EQ(read["URL"].toString(), "http://example.org/");
        // Under its name exiftool only says the extension is wrong; under the right one, nothing.
        const QString rightlyNamed = path + QLatin1Char('.') + c.fileType.toLower();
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
    for (const QString& path : {jpeg("e.jpg"), psd("e.psd")}) {
        SCOPED_TRACE(qPrintable(path));
        const FolderItem item = FolderItem::fromPath(path);
        ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, record, "http://example.org/"), 0);
        const QJsonObject full = IptcWitness::exiftoolRead(path);
        ASSERT_EQ(full["Headline"].toString(), "Harbour");
        ASSERT_EQ(full["URL"].toString(), "http://example.org/");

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
    const QByteArray fresh = Fixtures::readFile(psd("fresh.psd"));
    EXPECT_EQ(file, fresh);
}
