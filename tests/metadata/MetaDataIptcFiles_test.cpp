// IPTC read from every kind of file that keeps it, in every text encoding the reader offers,
// and files whose record is damaged: told apart from files without one, never written over.
#include "metadata/MetaData.h"

#include "formats/ResultCodes.h"
#include "foundation/Types.h"
#include "metadata/ItemWrites.h"
#include "metadata/Lan_IPTCproModul.h"
#include "metadata/support/IptcEncodings.h"
#include "metadata/support/IptcSettings.h"
#include "desktop/AlertPresenter.h"
#include "items/ItemResourceFork.h"
#include "settings/MetaData.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QFile>
#include <QtEndian>
#include <QImage>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using IptcEncodings::Encoding;
const auto& kEncodings = IptcEncodings::kAll;

const QString kUrl = QStringLiteral("http://example.org/photo?id=7");

class MetaDataIptcFilesTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        Types::Eimagetypes = QString::fromLatin1(Types::kDefaultImage);
        if (!Fixtures::hasTool("exiftool") || !Fixtures::hasTool("python3") || !Fixtures::hasTool("convert"))
            GTEST_SKIP() << "exiftool, python3 or ImageMagick is not installed";
    }
    void TearDown() override
    {
        MetaData::iptctextencodingIntFrom = m_from;
        TempHomeTest::TearDown();
    }

    QString jpeg(const QString& name)
    {
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(QColor(200, 80, 40));
        const QString path = workPath(name);
        EXPECT_TRUE(image.save(path, "JPEG", 90));
        return path;
    }
    // ImageMagick writes the TIFF, little- or big-endian.
    QString tiff(const QString& name, bool bigEndian)
    {
        const QString path = workPath(name);
        QStringList arguments{"-size", "16x8", "xc:#3366cc"};
        arguments << "-define" << (bigEndian ? "tiff:endian=msb" : "tiff:endian=lsb") << path;
        EXPECT_EQ(Fixtures::runTool("convert", arguments).exitCode, 0);
        EXPECT_EQ(Fixtures::readFile(path).left(2), bigEndian ? "MM" : "II");
        return path;
    }

    // A copy of a file made once, so each encoding does not start the outside tools again.
    QString copyOf(const QString& original, const QString& name)
    {
        const QString path = workPath(name);
        EXPECT_TRUE(QFile::copy(original, path));
        return path;
    }

    // ImageMagick writes the Photoshop file.
    QString psd(const QString& name)
    {
        const QString path = workPath(name);
        EXPECT_EQ(Fixtures::runTool("convert", {"-size", "16x8", "xc:#cc6633", path}).exitCode, 0);
        EXPECT_EQ(Fixtures::readFile(path).left(4), "8BPS");
        return path;
    }

    // exiftool writes caption and keywords in the encoding, and with url the Photoshop URL.
    void writeIptc(const QString& path, const Encoding& e, bool url) { writeIptc(QStringList{path}, e, url); }
    void writeIptc(const QStringList& paths, const Encoding& e, bool url)
    {
        QStringList arguments{"-q", "-overwrite_original"};
        if (url)
            arguments << "-Photoshop:URL=" + kUrl;
        if (e.exiftoolCharset) {
            arguments << "-charset" << QStringLiteral("iptc=%1").arg(e.exiftoolCharset);
            // UTF-8 is announced in dataset 1:90, which a reader of record 2 passes over.
            if (QByteArrayView(e.exiftoolCharset) == "UTF8")
                arguments << "-IPTC:CodedCharacterSet=UTF8";
            arguments << QStringLiteral("-IPTC:Caption-Abstract=%1").arg(QString::fromUtf8(e.caption))
                      << QStringLiteral("-IPTC:Keywords=%1").arg(QString::fromUtf8(e.keyword1))
                      << QStringLiteral("-IPTC:Keywords=%1").arg(QString::fromUtf8(e.keyword2));
        } else {
            // The value bytes go through an argument file that exiftool reads and stores as
            // Windows Latin 1 both ways: byte for byte.
            const QString args = workPath("values.args");
            const Fixtures::ToolResult made = Fixtures::runTool(
                "python3", {"-c",
                            "import sys\n"
                            "c=sys.argv[1]\n"
                            "with open(sys.argv[2],'wb') as f:\n"
                            "    f.write(b'-IPTC:Caption-Abstract='+sys.argv[3].encode(c)+b'\\n')\n"
                            "    for k in sys.argv[4:]: f.write(b'-IPTC:Keywords='+k.encode(c)+b'\\n')\n",
                            e.pythonCodec, args, QString::fromUtf8(e.caption), QString::fromUtf8(e.keyword1),
                            QString::fromUtf8(e.keyword2)});
            ASSERT_EQ(made.exitCode, 0) << made.err.constData();
            arguments << "-charset" << "Latin" << "-charset" << "iptc=Latin" << "-@" << args;
        }
        arguments << paths;
        const Fixtures::ToolResult r = Fixtures::runTool("exiftool", arguments);
        ASSERT_EQ(r.exitCode, 0) << r.err.constData();
        ASSERT_FALSE(r.err.contains("could not be encoded")) << r.err.constData();
    }

    // The record bytes exiftool finds in a file.
    static QByteArray exiftoolRecord(const QString& path)
    {
        return Fixtures::runTool("exiftool", {"-b", "-IPTC", path}).out;
    }

    // A PNG whose resource fork (kept in its sidecar) holds the record as 'ANPA' 10000, the
    // URL as '8BIM' 1035.
    QString sidecar(const QString& name, const QByteArray& record, const QByteArray& url)
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::white);
        const QString path = workPath(name);
        EXPECT_TRUE(image.save(path, "PNG"));
        const FolderItem item = FolderItem::fromPath(path);
        std::unique_ptr<ItemResourceFork> fork;
        EXPECT_EQ(ItemWrites::openOrCreateFork(item, item.MacType(), fork), 0);
        if (!fork)
            return path;
        EXPECT_EQ(ItemWrites::putResource(*fork, "ANPA", 10000, record), 0);
        if (!url.isEmpty()) {
            EXPECT_EQ(ItemWrites::putResource(*fork, "8BIM", 1035, url), 0);
        }
        EXPECT_EQ(fork->Close(), 0);
        return path;
    }

    int m_from = MetaData::iptctextencodingIntFrom;
};

// Twelve encodings, each in a JPEG, TIFFs of both byte orders with and without a URL in tag
// 34377 (exiftool keeps the record in 33723 then), a Photoshop file and a sidecar: the texts
// read back exactly.
TEST_F(MetaDataIptcFilesTest, EveryEncodingReadsBackFromEveryKindOfFile)
{
    const QString jpegBase = jpeg(QStringLiteral("base.jpg"));
    const QString littleBase = tiff(QStringLiteral("base-ii.tif"), false);
    const QString bigBase = tiff(QStringLiteral("base-mm.tif"), true);
    const QString psdBase = psd(QStringLiteral("base.psd"));
    int n = 0;
    for (const Encoding& e : kEncodings) {
        const struct {
            const char* kind;
            QString path;
            bool url;
        } files[] = {
            {"JPEG", copyOf(jpegBase, QStringLiteral("p%1.jpg").arg(n)), false},
            {"JPEG with URL", copyOf(jpegBase, QStringLiteral("u%1.jpg").arg(n)), true},
            {"TIFF II", copyOf(littleBase, QStringLiteral("l%1.tif").arg(n)), false},
            {"TIFF MM", copyOf(bigBase, QStringLiteral("b%1.tif").arg(n)), false},
            {"TIFF II with URL", copyOf(littleBase, QStringLiteral("lu%1.tif").arg(n)), true},
            {"TIFF MM with URL", copyOf(bigBase, QStringLiteral("bu%1.tif").arg(n)), true},
            {"PSD", copyOf(psdBase, QStringLiteral("d%1.psd").arg(n)), false},
            {"PSD with URL", copyOf(psdBase, QStringLiteral("du%1.psd").arg(n)), true},
        };
        ++n;
        QList<std::pair<QString, QString>> checked;   // kind, path
        QStringList plain;
        QStringList withUrl;
        for (const auto& f : files) {
            (f.url ? withUrl : plain).append(f.path);
            checked.append({QString::fromLatin1(f.kind), f.path});
        }
        writeIptc(plain, e, false);
        writeIptc(withUrl, e, true);
        const QByteArray jpegRecord = exiftoolRecord(files[0].path);
        ASSERT_FALSE(jpegRecord.isEmpty());
        checked.append({"sidecar", sidecar(QStringLiteral("s%1.png").arg(n), jpegRecord, {})});
        checked.append({"sidecar with URL", sidecar(QStringLiteral("su%1.png").arg(n), jpegRecord, kUrl.toLatin1())});

        MetaData::iptctextencodingIntFrom = e.selector;
        for (const auto& [kind, path] : checked) {
            SCOPED_TRACE(testing::Message() << e.name << ", " << kind.toStdString());
            const FolderItem item = FolderItem::fromPath(path);
            ItemMetadata shown;
            ASSERT_EQ(MetaData::MgetIPTC(item, shown), 0);
            EXPECT_EQ(shown.IPTCData[120], QString::fromUtf8(e.caption));
            EXPECT_EQ(shown.IPTCData[25], QString::fromUtf8(e.keyword1) + ", " + QString::fromUtf8(e.keyword2));
            // 1:90, where exiftool wrote one, is not the city 2:90.
            EXPECT_EQ(shown.IPTCData[90], QString());

            std::array<QString, MetaData::kIPTCDataSets> fields;
            ASSERT_EQ(MetaData::MgetIPTC(item, fields), 0);
            EXPECT_EQ(fields[120], QString::fromUtf8(e.caption));
            EXPECT_EQ(fields[MetaData::kURLDataSet], kind.endsWith("with URL") ? kUrl : QString());
        }
    }
}

// A record that does not read is not an empty one: each reader says so with a code of its own,
// leaves every text empty, and a file without IPTC still reads as 0.
TEST_F(MetaDataIptcFilesTest, ADamagedRecordIsToldFromNone)
{
    IptcSettings utf8;
    const QString jpegPath = jpeg("damaged.jpg");
    writeIptc(jpegPath, kEncodings[11], true);
    const QString iiPath = tiff("damaged-ii.tif", false);
    writeIptc(iiPath, kEncodings[11], false);
    const QString mmPath = tiff("damaged-mm.tif", true);
    writeIptc(mmPath, kEncodings[11], false);
    const QString psdPath = psd("damaged.psd");
    writeIptc(psdPath, kEncodings[11], true);
    const QByteArray record = exiftoolRecord(jpegPath);
    ASSERT_FALSE(record.isEmpty());

    // The first dataset's length one byte past what its record holds, found and changed by
    // python3 at the record's place in the file.
    const auto damageDataset = [&](const QString& path) {
        const QByteArray record = exiftoolRecord(path);
        ASSERT_FALSE(record.isEmpty());
        const Fixtures::ToolResult r = Fixtures::runTool(
            "python3", {"-c",
                        "import sys,struct\n"
                        "p=sys.argv[1];b=bytearray(open(p,'rb').read());rec=bytes.fromhex(sys.argv[2])\n"
                        "i=b.find(rec);assert i>0 and b.find(rec,i+1)<0\n"
                        "n=struct.unpack_from('>H',rec,3)[0];struct.pack_into('>H',b,i+3,n+len(rec))\n"
                        "open(p,'wb').write(b)\n",
                        path, QString::fromLatin1(record.toHex())});
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    };
    // The 0x0404 block declares more than its segment or section holds.
    const auto cutBlock = [&](const QString& path) {
        const Fixtures::ToolResult r = Fixtures::runTool(
            "python3", {"-c",
                        "import sys,struct\n"
                        "p=sys.argv[1];b=bytearray(open(p,'rb').read())\n"
                        "i=b.find(b'8BIM\\x04\\x04');assert i>0\n"
                        "n=4+2+2;s=struct.unpack_from('>I',b,i+n)[0];struct.pack_into('>I',b,i+n,s+4096)\n"
                        "open(p,'wb').write(b)\n",
                        path});
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    };
    const QString cutPsd = workPath("cut.psd");
    ASSERT_TRUE(QFile::copy(psdPath, cutPsd));
    cutBlock(cutPsd);
    const QString lengthJpeg = workPath("length.jpg");
    const QString cutJpeg = workPath("cut.jpg");
    ASSERT_TRUE(QFile::copy(jpegPath, lengthJpeg) && QFile::copy(jpegPath, cutJpeg));
    damageDataset(lengthJpeg);
    cutBlock(cutJpeg);
    damageDataset(iiPath);
    damageDataset(mmPath);
    damageDataset(psdPath);
    QByteArray badRecord = record;
    badRecord[4] = char(badRecord[4] + 1);
    const QString badSidecar = sidecar("damaged.png", badRecord, {});

    for (const QString& path : {lengthJpeg, cutJpeg, iiPath, mmPath, psdPath, cutPsd, badSidecar}) {
        SCOPED_TRACE(path.toStdString());
        const FolderItem item = FolderItem::fromPath(path);
        ItemMetadata shown;
        EXPECT_EQ(MetaData::MgetIPTC(item, shown), ResultCodes::kDamagedFork);
        EXPECT_TRUE(shown.record.isEmpty());
        EXPECT_EQ(shown.IPTCData[120], QString());
        std::array<QString, MetaData::kIPTCDataSets> fields;
        fields[120] = "stale";
        EXPECT_EQ(MetaData::MgetIPTC(item, fields), ResultCodes::kDamagedFork);
        EXPECT_EQ(fields[120], QString());
        EXPECT_EQ(fields[MetaData::kURLDataSet], QString());
    }
    for (const QString& path : {jpeg("none.jpg"), tiff("none.tif", true), psd("none.psd")}) {
        SCOPED_TRACE(path.toStdString());
        ItemMetadata shown;
        EXPECT_EQ(MetaData::MgetIPTC(FolderItem::fromPath(path), shown), 0);
        EXPECT_TRUE(shown.record.isEmpty());
    }
}

// The info list's edit of a damaged JPEG is refused with an alert, the file byte for byte as
// it was; the same file mended reads and takes the edit.
TEST_F(MetaDataIptcFilesTest, AnEditOfADamagedRecordLeavesTheFileAsItWas)
{
    IptcSettings utf8;
    const QString path = jpeg("edit.jpg");
    writeIptc(path, kEncodings[11], false);
    const QByteArray whole = Fixtures::readFile(path);
    QByteArray damaged = whole;
    const qsizetype block = damaged.indexOf(QByteArray("8BIM\x04\x04", 6));
    ASSERT_GT(block, 0);
    // 0x0404 declares 4096 bytes more than its segment holds.
    const qsizetype sizeAt = block + 4 + 2 + 2;
    const quint32 size = qFromBigEndian<quint32>(damaged.constData() + sizeAt) + 4096;
    qToBigEndian(size, damaged.data() + sizeAt);
    ASSERT_TRUE(Fixtures::writeFile(path, damaged));
    const QString before = Fixtures::sha256Of(path);
    const FolderItem item = FolderItem::fromPath(path);

    RecordingAlertPresenter alerts;
    ItemMetadata shown;
    EXPECT_EQ(MetaData::MgetIPTC(item, shown), ResultCodes::kDamagedFork);
    QString headline = QStringLiteral("Overwritten");
    EXPECT_EQ(MetaData::ZwriteIPTC(shown, item, 105, headline), -1);
    EXPECT_NE(MetaData::ZwriteIPTCdata(shown, item), 0);
    // Read afresh by the edit itself, as when another item was shown before.
    ItemMetadata other;
    EXPECT_EQ(MetaData::ZwriteIPTC(other, item, 105, headline), -1);
    EXPECT_EQ(alerts.alerts.size(), 3);
    EXPECT_EQ(Fixtures::sha256Of(path), before);

    ASSERT_TRUE(Fixtures::writeFile(path, whole));
    ItemMetadata mended;
    ASSERT_EQ(MetaData::MgetIPTC(item.withoutSnapshot(), mended), 0);
    ASSERT_EQ(MetaData::ZwriteIPTC(mended, item.withoutSnapshot(), 105, headline), 0);
    ASSERT_EQ(MetaData::ZwriteIPTCdata(mended, item.withoutSnapshot()), 0);
    EXPECT_NE(Fixtures::sha256Of(path), before);
}

}

namespace {

// The IIM date shows as the system writes dates; what the system does not read as a date
// shows as day-month-year, a text that is no IIM date as it was.
TEST(MparseDate, TheCreationDateByTheSystemsConventions)
{
    const struct {
        const char* locale;
        const char* text;
        const char* shown;
    } cases[] = {
        {"de_DE", "20040315", "15.03.04"},
        {"en_GB", "20040315", "15/03/2004"},
        {"en_US", "20040315", "15-03-2004"},       // month 15: no date here
        {"en_US", "2004-03-15", "2004-03-15"},
        {"de_DE", "15/03/2004", "15.03.04"},
        {"de_DE", "2004031", "01.03.04"},         // a missing character counts as empty
        {"de_DE", "", ""},
        {"de_DE", "not a date", "not a date"},
    };
    const QLocale before;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.locale << " " << c.text);
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        EXPECT_EQ(MetaData::MparseDate(QString::fromUtf8(c.text)).toStdString(), c.shown);
    }
    QLocale::setDefault(before);
}

TEST(IsRepeatableField, TheFiveFieldsByNameInAnyCase)
{
    const struct {
        const char* name;
        bool repeatable;
    } cases[] = {
        {"keywords", true}, {"WRITER", true}, {"Sup. Category", true}, {"by-line", true}, {"By-Line Title", true},
        {"Caption", false}, {"By-Line Title ", false}, {"Keyword", false}, {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lan_IPTCproModul::IsRepeatableField(QString::fromLatin1(c.name)), c.repeatable);
    }
    // The names and the datasets of the field table agree.
    for (const MetaData::IptcField& field : MetaData::IPTCbezeichner)
        EXPECT_EQ(Lan_IPTCproModul::IsRepeatableField(QString::fromLatin1(field.name)),
                  Lan_IPTCproModul::IsRepeatableFieldNum(field.dataset))
            << field.name;
}

}
