#include "commands/TembryBatchClass.h"

#include "commands/BatchEntryPoints.h"

#include "commands/support/FileCommandFixture.h"
#include "commands/support/ItemWitnesses.h"
#include "commands/support/RecordedAlerts.h"
#include "commands/support/ScopedValue.h"
#include "foundation/Types.h"
#include "infolist/InfoEF.h"
#include "infolist/InfoListboxModul.h"
#include "metadata/MetaData.h"
#include "metadata/support/IptcSettings.h"
#include "metadata/support/IptcValues.h"
#include "metadata/support/IptcWitness.h"
#include "metadata/support/WriteRefusal.h"
#include "platform/support/JpegWitness.h"
#include "settings/MetaData.h"
#include "support/QtPrinting.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

constexpr int kBatchIptcMacRoman = 0;

const QString kBatchNoIptcHere = QStringLiteral(
    "The IPTC data couldn't be saved to the item '%1', because this type of file can't contain IPTC data.\r"
    "(Suppress this message with option key)");

}

class BatchIptcTemplateTest : public FileCommandTest {
protected:
    IptcSettings m_iptc;
    // Which files are images by their suffix.
    ScopedValue<QString> m_imageTypes{Types::Eimagetypes, QString::fromLatin1(Types::kDefaultImage)};

    FolderItem image(const QString& name, const char* format)
    {
        QImage picture(32, 16, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y, qRgb(x * 8, y * 16, 90));
        EXPECT_TRUE(picture.save(workPath(name), format));
        return FolderItem::fromPath(workPath(name));
    }
    QStringList alertTexts() const { return RecordedAlerts::withButtons(m_alerts); }
    int runTemplate(const QString& command, const QByteArray& record, const QByteArray& url, const QString& rules)
    {
        TembryBatchClass job;
        job.pcom << command;
        job.iptcstring = record;
        job.urlstring = url;
        job.properties = rules;
        return job.BatchExe();
    }
};

// One template over a JPEG, a text file and a PNG: the JPEG takes it in its data (exiftool
// reads it, djpeg sees the same pixels), the PNG in its resource fork with its data untouched,
// the text file after the warning. The file-name variable gives every item its own headline.
TEST_F(BatchIptcTemplateTest, ATemplateGoesWhereEachFileKeepsItsIptc)
{
    if (!Fixtures::hasTool(QStringLiteral("exiftool")) || !Fixtures::hasTool(QStringLiteral("djpeg")))
        GTEST_SKIP() << "exiftool or djpeg is not installed";
    const FolderItem jpeg = image(QStringLiteral("harbour.jpg"), "JPEG");
    const FolderItem text = file(QStringLiteral("notes.txt"), "plain text");
    const FolderItem png = image(QStringLiteral("scan.png"), "PNG");
    const QByteArray pixels = JpegWitness::pixels(jpeg.path());
    ASSERT_FALSE(pixels.isEmpty());
    const QString pngSha = Fixtures::sha256Of(png.path());
    useItems({jpeg, text, png}, true);
    m_alerts.answers = {1};

    const QByteArray record = IptcValues::record({{105, "Photo of <$File Name With Suffix>"}, {25, "sea"}, {25, "sky"}});
    EXPECT_EQ(runTemplate(QStringLiteral("Set IPTC from Template"), record, "http://example.org/",
                          QString(20, QLatin1Char('0'))),
              0);

    EXPECT_EQ(alertTexts().join('\n').toStdString(), (kBatchNoIptcHere.arg("notes.txt") + " [Continue|Stop]").toStdString());
    const QJsonObject read = IptcWitness::exiftoolRead(jpeg.path());
    EXPECT_EQ(read["Headline"].toString(), "Photo of harbour.jpg");
    EXPECT_EQ(read["Keywords"].toArray(), (QJsonArray{"sea", "sky"}));
    EXPECT_EQ(read["URL"].toString(), "http://example.org/");
    EXPECT_EQ(JpegWitness::pixels(jpeg.path()), pixels);
    EXPECT_TRUE(ItemWitnesses::resourcesByPython(jpeg).isEmpty());

    EXPECT_EQ(Fixtures::sha256Of(png.path()), pngSha);
    // Written as UTF-8, so marked so in the envelope (1:90).
    const QByteArray utf8Marker("\x1C\x01\x5A\x00\x03\x1B\x25\x47", 8);
    const QString pngRecord = QString::fromLatin1(
        (utf8Marker + IptcValues::record({{25, "sea"}, {25, "sky"}, {105, "Photo of scan.png"}})).toHex());
    const QJsonObject pngFork = ItemWitnesses::resourcesByPython(png);
    EXPECT_EQ(pngFork["ANPA 10000"].toString(), pngRecord);
    EXPECT_EQ(pngFork["8BIM 1028"].toString(), pngRecord);
    EXPECT_EQ(pngFork["8BIM 1035"].toString(), QString::fromLatin1(QByteArray("http://example.org/").toHex()));
    EXPECT_EQ(ItemWitnesses::resourcesByPython(text)["ANPA 10000"].toString(),
              QString::fromLatin1((utf8Marker + IptcValues::record({{25, "sea"}, {25, "sky"}, {105, "Photo of notes.txt"}})).toHex()));
}

// The warning for a file that cannot hold IPTC: Option skips it without a word, "Stop" ends
// the job before the next item, "OK" alone on the last item still writes the fork.
TEST_F(BatchIptcTemplateTest, AFileWithoutAPlaceForIptcWarnsUnlessOptionIsHeld)
{
    const struct {
        const char* name;
        bool option;
        QList<int> answers;
        QStringList alerts;
        bool textWritten;
        bool pngWritten;
    } cases[] = {
        {"Option held", true, {}, {}, false, true},
        {"Continue", false, {1}, {kBatchNoIptcHere.arg("notes.txt") + " [Continue|Stop]"}, true, true},
        {"Stop", false, {2}, {kBatchNoIptcHere.arg("notes.txt") + " [Continue|Stop]"}, false, false},
    };
    int round = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = QStringLiteral("r%1/").arg(++round);
        const FolderItem text = file(folder + "notes.txt", "plain text");
        const FolderItem png = image(folder + "scan.png", "PNG");
        useItems({text, png}, true);
        m_alerts.alerts.clear();
        m_alerts.answers = c.answers;
        m_keys.setModifiers(c.option ? Qt::AltModifier : Qt::NoModifier);
        runTemplate(QStringLiteral("Set IPTC from Template"), IptcValues::record({{105, "H"}}), {}, QString(20, QLatin1Char('0')));
        m_keys.setModifiers(Qt::NoModifier);
        EXPECT_EQ(alertTexts().join('\n').toStdString(), c.alerts.join('\n').toStdString());
        EXPECT_EQ(text.withoutSnapshot().ResourceForkLength() > 0, c.textWritten);
        EXPECT_EQ(png.withoutSnapshot().ResourceForkLength() > 0, c.pngWritten);
    }

    // A lone text file: "OK" alone, and the record still goes into its fork.
    const FolderItem lone = file(QStringLiteral("lone.txt"), "text");
    useItems({lone}, false);
    m_alerts.alerts.clear();
    runTemplate(QStringLiteral("Set IPTC from Template"), IptcValues::record({{105, "H"}}), {}, QString(20, QLatin1Char('0')));
    EXPECT_EQ(alertTexts().join('\n').toStdString(), (kBatchNoIptcHere.arg("lone.txt") + " [OK]").toStdString());
    EXPECT_GT(lone.withoutSnapshot().ResourceForkLength(), 0);
}

// A write that fails is reported for its item with the run's buttons, and the run goes on.
TEST_F(BatchIptcTemplateTest, AFailedWriteIsReportedAndTheRunGoesOn)
{
    ASSERT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("refusing"))));
    const FolderItem refused = image(QStringLiteral("refusing/photo.jpg"), "JPEG");
    const FolderItem fake = file(QStringLiteral("fake.jpg"), "GIF89a, not a JPEG");
    // A TIFF whose one directory is empty: there is no directory to put the record in.
    const FolderItem tiff = file(QStringLiteral("scan.tif"), QByteArray("MM\x00\x2A\x00\x00\x00\x08\x00\x00\x00\x00\x00\x00", 14));
    const FolderItem good = image(QStringLiteral("good.jpg"), "JPEG");
    const QByteArray refusedBytes = Fixtures::readFile(refused.path());
    useItems({refused, fake, tiff, good}, true);
    m_alerts.answers = {1, 1};
    int result = 0;
    {
        // Only the first item's write meets the refusal; the others write nothing or are small.
        WriteRefusal refusal(workPath(QStringLiteral("refusing")));
        m_alerts.whileShown = [&](AlertRequest&) { refusal.lift(); };
        result = runTemplate(QStringLiteral("Set IPTC from Template"), IptcValues::record({{105, "H"}}), {},
                             QString(20, QLatin1Char('0')));
    }

    const QStringList alerts = alertTexts();
    ASSERT_EQ(alerts.size(), 2) << alerts.join('\n').toStdString();
    EXPECT_TRUE(alerts[0].startsWith("The IPTC data couldn't be saved to the item 'photo.jpg', because ")) << alerts[0].toStdString();
    EXPECT_TRUE(alerts[0].endsWith(" [Continue|Stop]")) << alerts[0].toStdString();
    EXPECT_EQ(alerts[1], "The IPTC data couldn't be saved to the item 'scan.tif', because the error -880003 occured. [Continue|Stop]");
    // The data decide, not the name: a ".jpg" holding a GIF keeps the record in its resource
    // fork, as the info list's save puts it there, and its data stay.
    EXPECT_EQ(Fixtures::readFile(fake.path()), "GIF89a, not a JPEG");
    EXPECT_GT(fake.withoutSnapshot().ResourceForkLength(), 0);
    EXPECT_NE(result, 0);
    EXPECT_EQ(Fixtures::readFile(refused.path()), refusedBytes);
    ItemMetadata shown;
    EXPECT_EQ(MetaData::MgetIPTC(good.withoutSnapshot(), shown), 0);
    EXPECT_EQ(shown.IPTCData[105], "H");
}

// "Change IPTC Encoding" with an empty template and every field kept turns the item's own
// Mac Roman headline into UTF-8 in place.
TEST_F(BatchIptcTemplateTest, ChangingTheEncodingRewritesTheItemsOwnRecord)
{
    if (!Fixtures::hasTool(QStringLiteral("exiftool")))
        GTEST_SKIP() << "exiftool is not installed";
    const FolderItem jpeg = image(QStringLiteral("old.jpg"), "JPEG");
    ASSERT_EQ(MetaData::ZwriteIPTCDataSub(jpeg, IptcValues::record({{105, "K\x8A" "se"}}), {}), 0);
    useItems({jpeg}, false);
    MetaData::iptctextencodingIntFrom = kBatchIptcMacRoman;
    EXPECT_EQ(runTemplate(QStringLiteral("Change IPTC Encoding"), {}, {}, QStringLiteral("11111111111111111111")), 0);
    EXPECT_EQ(alertTexts().join('\n').toStdString(), "");
    EXPECT_EQ(IptcWitness::exiftoolRead(jpeg.path())["Headline"].toString(), QString::fromUtf8("Käse"));
}

// A group edit: values typed for a group shown as one become the template of one job over the
// three files, each written where its data keep IPTC (a JPEG named .tif as a JPEG); the info
// list's group save is the job.
TEST_F(BatchIptcTemplateTest, AGroupEditIsWrittenIntoEveryFile)
{
    if (!Fixtures::hasTool(QStringLiteral("exiftool")) || !Fixtures::hasTool(QStringLiteral("convert")))
        GTEST_SKIP() << "exiftool or ImageMagick is not installed";
    const FolderItem jpeg = image(QStringLiteral("harbour.jpg"), "JPEG");
    image(QStringLiteral("misnamed.jpg"), "JPEG");
    ASSERT_TRUE(QFile::rename(workPath("misnamed.jpg"), workPath("misnamed.tif")));
    const FolderItem misnamed = FolderItem::fromPath(workPath("misnamed.tif"));
    ASSERT_EQ(Fixtures::runTool("convert", {"-size", "16x8", "xc:#cc6633", workPath("layers.psd")}).exitCode, 0);
    const FolderItem psd = FolderItem::fromPath(workPath("layers.psd"));
    useItems({jpeg, misnamed, psd}, true);
    ScopedValue<QString> rules{InfoListboxModul::EEIptcpropertyStringBatch, QString(50, QLatin1Char('0'))};

    ItemMetadata group;
    const struct {
        int dataset;
        QString typed;
        QString shown;
    } edits[] = {
        {105, QStringLiteral("Harbour"), QStringLiteral("Harbour")},
        {25, QStringLiteral("sea, sky, gull"), QStringLiteral("sea, sky, gull")},
        {130, QStringLiteral("http://example.org/"), QStringLiteral("http://example.org/")},
    };
    for (const auto& e : edits) {
        SCOPED_TRACE(e.dataset);
        QString value = e.typed;
        ASSERT_EQ(MetaData::ZwriteIPTCMulti(group, e.dataset, value), 0);
        EXPECT_EQ(value, e.shown);
    }
    // Nothing is written before the save.
    EXPECT_FALSE(IptcWitness::exiftoolRead(jpeg.path()).contains("Headline"));

    InfoEF::writers().ZwriteIPTCdataMulti = nullptr;
    BatchEntryPoints::installIptcGroupSave();
    EXPECT_TRUE(bool(InfoEF::writers().ZwriteIPTCdataMulti));
    InfoEF::writers().ZwriteIPTCdataMulti = nullptr;

    EXPECT_EQ(BatchEntryPoints::ZwriteIPTCdataMulti(group), 0);
    EXPECT_EQ(alertTexts(), QStringList());
    for (const FolderItem& item : {jpeg, misnamed, psd}) {
        SCOPED_TRACE(qPrintable(item.path()));
        const QJsonObject read = IptcWitness::exiftoolRead(item.path());
        EXPECT_EQ(read["Headline"].toString(), "Harbour");
        EXPECT_EQ(read["Keywords"].toArray(), (QJsonArray{"sea", "sky", "gull"}));
        EXPECT_EQ(read["URL"].toString(), "http://example.org/");
        EXPECT_EQ(item.ResourceForkLength(), 0);
    }
    EXPECT_EQ(Fixtures::runTool("exiftool", {"-s3", "-FileType", misnamed.path()}).out.trimmed(), "JPEG");
}
