/*
 * Tests the reading and writing of IPTC texts as the info list uses them: read an item, edit
 * single datasets, save the record. MgetIPTC fills an ItemMetadata, ZwriteIPTC changes one dataset
 * of it by number, and ZwriteIPTCdata then puts the record into the item, so an edit test has to
 * call them in that order. External tools act as the independent witness, exiftool for the record
 * and python3 for the segment's place, and a test that needs exiftool is skipped without it. The
 * remaining tests cover who may be written and how long a text may be.
 */
#include "metadata/MetaData.h"

#include "foundation/Types.h"
#include "metadata/support/IptcSettings.h"
#include "metadata/support/IptcWitness.h"
#include "desktop/AlertPresenter.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

// GoogleTest builds a fresh fixture for each test, so no shown texts pass from one test to the
// next. The three type lists are globals and are set to their defaults before each test body.
class MetaDataIptcTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        Types::Eimagetypes = QString::fromLatin1(Types::kDefaultImage);
        Types::Emoovietypes = QString::fromLatin1(Types::kDefaultMovie);
        Types::Eaudiotypes = QString::fromLatin1(Types::kDefaultAudio);
    }

    FolderItem jpeg(const QString& name)
    {
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(QColor(200, 80, 40));
        const QString path = workPath(name);
        EXPECT_TRUE(image.save(path, "JPEG", 90));
        return FolderItem::fromPath(path);
    }
    static bool exiftool(const QStringList& arguments)
    {
        // With -overwrite_original exiftool leaves no backup copy beside the picture, and the
        // charset option makes it treat IPTC text as UTF-8.
        return Fixtures::runTool("exiftool", QStringList{"-q", "-overwrite_original", "-charset", "iptc=UTF8"} + arguments)
                   .exitCode
               == 0;
    }
    // Start and end of the file's one APP13 segment, by python3 walking the markers.
    static QPair<qsizetype, qsizetype> app13Of(const FolderItem& item)
    {
        // The walk starts at 2, behind the SOI marker, and stops at SOS (0xDA), where compressed
        // data begins. A segment's length counts its own two bytes but not the marker, so the next
        // one is at p+2+n: a JFIF APP0 at 2 with length 16 ends at 20.
        const Fixtures::ToolResult result = Fixtures::runTool(
            "python3", {"-c", "import struct,sys\n"
                              "b=open(sys.argv[1],'rb').read();p=2\n"
                              "while b[p+1]!=0xDA:\n"
                              "    m=b[p+1];n=struct.unpack_from('>H',b,p+2)[0]\n"
                              "    if m==0xED: print(p,p+2+n)\n"
                              "    p+=2+n\n",
                        item.path()});
        const QList<QByteArray> numbers = result.out.trimmed().split(' ');
        // No APP13 gives one piece and two of them give three ("a", "b\nc", "d"), so both cases
        // come back as -1, which the caller's check for a start above 0 catches.
        return numbers.size() == 2 ? qMakePair(numbers[0].toLongLong(), numbers[1].toLongLong())
                                   : qMakePair(qsizetype(-1), qsizetype(-1));
    }

    // No test names this member; it works by its lifetime alone, constructed before SetUp and
    // destroyed after TearDown.
    IptcSettings m_iptc;
    ItemMetadata m_shown;
};

TEST_F(MetaDataIptcTest, ReadsWhatExiftoolWroteIntoTheDatasetTexts)
{
    if (!Fixtures::hasTool("exiftool"))
        GTEST_SKIP() << "exiftool is not installed";
    const FolderItem item = jpeg("tagged.jpg");
    ASSERT_TRUE(exiftool({"-IPTC:CodedCharacterSet=UTF8", "-IPTC:Headline=Harbour at dawn",
                          "-IPTC:Caption-Abstract=Café au lait", "-IPTC:Keywords=boat", "-IPTC:Keywords=sea",
                          "-IPTC:By-line=Åsa Næss", "-IPTC:City=Bergen", item.path()}));
    ASSERT_EQ(MetaData::MgetIPTC(item, m_shown), 0);
    EXPECT_EQ(m_shown.IPTCData[105], "Harbour at dawn");
    EXPECT_EQ(m_shown.IPTCData[120], QString::fromUtf8("Café au lait"));
    // Repeated datasets are joined into one text with a comma and a space, in the order of the
    // file.
    EXPECT_EQ(m_shown.IPTCData[25], "boat, sea");
    EXPECT_EQ(m_shown.IPTCData[80], QString::fromUtf8("Åsa Næss"));
    EXPECT_EQ(m_shown.IPTCData[90], "Bergen");
    EXPECT_EQ(m_shown.IPTCData[116], "");

    // The next item's read starts empty.
    ASSERT_EQ(MetaData::MgetIPTC(jpeg("plain.jpg"), m_shown), 0);
    // The same m_shown still held "Harbour at dawn" from the first item, so a read that did not
    // clear it would show one photo's headline on another.
    EXPECT_EQ(m_shown.IPTCData[105], "");
    const FolderItem folder = FolderItem::fromPath(workPath("folder"));
    ASSERT_TRUE(Fixtures::makeFolder(folder.path()));
    EXPECT_EQ(MetaData::MgetIPTC(folder, m_shown), -9001);
    EXPECT_EQ(MetaData::MgetIPTC(FolderItem(), m_shown), -43);
}

// The edit goes into the file where exiftool's record stood: exiftool reads it, and every
// byte before and after the record, and the file's mode, stay.
TEST_F(MetaDataIptcTest, AnEditWrittenBackReadsInExiftoolAndKeepsTheRestOfTheFile)
{
    if (!Fixtures::hasTool("exiftool"))
        GTEST_SKIP() << "exiftool is not installed";
    const FolderItem item = jpeg("edit.jpg");
    // The EXIF artist adds a segment of another kind, which the byte comparisons below must find
    // unchanged.
    ASSERT_TRUE(exiftool({"-IPTC:CodedCharacterSet=UTF8", "-IPTC:Headline=Old", "-IPTC:Credit=Kept",
                          "-EXIF:Artist=Someone", item.path()}));
    ASSERT_TRUE(QFile::setPermissions(item.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    const QByteArray original = Fixtures::readFile(item.path());
    const auto before = app13Of(item);
    ASSERT_GT(before.first, 0);

    ASSERT_EQ(MetaData::MgetIPTC(item, m_shown), 0);
    QString headline = QStringLiteral("Neue Überschrift");
    ASSERT_EQ(MetaData::ZwriteIPTC(m_shown, item, 105, headline), 0);
    EXPECT_EQ(headline, QString::fromUtf8("Neue Überschrift"));
    // The text goes in by reference and comes back tidied: the spaces around each comma are evened
    // out to the form a later read shows.
    QString keywords = QStringLiteral("one,two ,  three");
    ASSERT_EQ(MetaData::ZwriteIPTC(m_shown, item, 25, keywords), 0);
    EXPECT_EQ(keywords, "one, two, three");
    // An empty text removes the dataset, so exiftool must find no Credit key at all, not an empty
    // one.
    QString credit;
    ASSERT_EQ(MetaData::ZwriteIPTC(m_shown, item, 110, credit), 0);
    ASSERT_EQ(MetaData::ZwriteIPTCdata(m_shown, item), 0);

    const QJsonObject iptc = IptcWitness::exiftoolRead(item.path());
    EXPECT_EQ(iptc["Headline"].toString(), QString::fromUtf8("Neue Überschrift"));
    EXPECT_EQ(iptc["Keywords"].toArray(), (QJsonArray{"one", "two", "three"}));
    EXPECT_FALSE(iptc.contains("Credit"));
    const QByteArray written = Fixtures::readFile(item.path());
    const auto after = app13Of(item);
    EXPECT_EQ(after.first, before.first);
    EXPECT_EQ(written.left(before.first), original.left(before.first));
    // The new record may differ in length, so each tail is taken from the end of its own segment.
    EXPECT_EQ(written.mid(after.second), original.mid(before.second));
    // The mask leaves out the 0x0700 bits, in which Qt reports the current user's rights; 0x6640
    // becomes 0x6040, the three flags set above.
    EXPECT_EQ(QFile::permissions(item.path()) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);   // owner, group, others

    ASSERT_EQ(MetaData::MgetIPTC(item, m_shown), 0);
    EXPECT_EQ(m_shown.IPTCData[25], "one, two, three");
}

TEST_F(MetaDataIptcTest, OtherImagesKeepTheRecordInTheirResourceFork)
{
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::white);
    const QString path = workPath("scan.png");
    ASSERT_TRUE(image.save(path, "PNG"));
    const QByteArray data = Fixtures::readFile(path);
    const FolderItem item = FolderItem::fromPath(path);

    ASSERT_EQ(MetaData::MgetIPTC(item, m_shown), 0);
    // The carriage return must survive the round trip and not come back as a line feed.
    QString caption = QStringLiteral("Line one\rLine two");
    ASSERT_EQ(MetaData::ZwriteIPTC(m_shown, item, 120, caption), 0);
    ASSERT_EQ(MetaData::ZwriteIPTCdata(m_shown, item), 0);
    // A PNG's own data stays byte for byte the same, as the record goes to the fork.
    EXPECT_EQ(Fixtures::readFile(path), data);
    EXPECT_GT(item.withoutSnapshot().ResourceForkLength(), 0);

    ASSERT_EQ(MetaData::MgetIPTC(item.withoutSnapshot(), m_shown), 0);
    EXPECT_EQ(m_shown.IPTCData[120], "Line one\rLine two");
}

TEST_F(MetaDataIptcTest, WhoMayBeWritten)
{
    const FolderItem photo = jpeg("photo.jpg");
    const FolderItem locked = jpeg("locked.jpg");
    ASSERT_EQ(locked.setLocked(true), 0);
    const FolderItem readOnly = jpeg("readonly.jpg");
    ASSERT_TRUE(QFile::setPermissions(readOnly.path(), QFile::ReadOwner));
    ASSERT_TRUE(Fixtures::writeFile(workPath("notes.txt"), "text"));
    const FolderItem text = FolderItem::fromPath(workPath("notes.txt"));
    ASSERT_TRUE(Fixtures::writeFile(workPath("template"), "t"));
    const FolderItem iptcTemplate = FolderItem::fromPath(workPath("template"));
    ASSERT_EQ(iptcTemplate.setMacType("XTip"), 0);
    // The length is given because the bytes hold NULs, at which a plain C string would end. This
    // is a bare little-endian header, enough for the kind to be recognised.
    ASSERT_TRUE(Fixtures::writeFile(workPath("scan.tif"), QByteArray("II*\0\x08\0\0\0", 8)));
    const FolderItem tiff = FolderItem::fromPath(workPath("scan.tif"));
    ASSERT_TRUE(Fixtures::makeFolder(workPath("pictures.jpg")));
    const FolderItem folder = FolderItem::fromPath(workPath("pictures.jpg"));

    // The two answers differ on purpose: writable goes by the kind of item, allowed also by its
    // lock and permissions. A locked JPEG is therefore true, then false, while a folder fails both
    // despite its .jpg name.
    const struct {
        const char* name;
        FolderItem item;
        bool writable;
        bool allowed;
    } cases[] = {
        {"a JPEG", photo, true, true},
        {"a locked JPEG", locked.withoutSnapshot(), true, false},
        {"a JPEG without write permission", readOnly, true, false},
        {"a text file", text, false, false},
        {"an IPTC template", iptcTemplate.withoutSnapshot(), true, true},
        {"a TIFF", tiff, true, true},
        {"a folder named like a picture", folder, false, false},
        {"nil", FolderItem(), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MetaData::isIPTCwritableFile(c.item), c.writable);
        EXPECT_EQ(MetaData::ZisIPTCwritingAllowed(c.item), c.allowed);
    }

    RecordingAlertPresenter alerts;
    CountingBeep beeps;
    QString value = QStringLiteral("x");
    // A refused edit returns -1, raises one alert and leaves the caller's text as it was.
    EXPECT_EQ(MetaData::ZwriteIPTC(m_shown, locked.withoutSnapshot(), 105, value), -1);
    EXPECT_EQ(alerts.alerts.size(), 1);
    EXPECT_EQ(value, "x");
}

TEST_F(MetaDataIptcTest, TheStandardLengthsCutOnlyWhenAskedFor)
{
    // Datasets 25 and 80 have no shorter cut, so they give 32000 with the setting on as well; with
    // it off, every dataset listed does.
    const struct {
        int dataset;
        int cut;
    } cases[] = {{105, 256}, {120, 2000}, {10, 1}, {15, 3}, {5, 64}, {116, 128}, {25, 32000}, {80, 32000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dataset);
        Masse::Eiptccuttaglen = true;
        EXPECT_EQ(MetaData::MIPTCCheckLimitText(c.dataset), c.cut);
        Masse::Eiptccuttaglen = false;
        EXPECT_EQ(MetaData::MIPTCCheckLimitText(c.dataset), 32000);
    }
    const FolderItem item = jpeg("urgent.jpg");
    Masse::Eiptccuttaglen = true;
    // Dataset 10 is cut to one character, so "123" comes back as "1".
    QString urgency = QStringLiteral("123");
    ASSERT_EQ(MetaData::ZwriteIPTC(m_shown, item, 10, urgency), 0);
    EXPECT_EQ(urgency, "1");
    // The setting is global and outlives this test, so it is switched off again.
    Masse::Eiptccuttaglen = false;
}

}
