#include "metadata/MetaData.h"

#include "metadata/support/IptcValues.h"
#include "metadata/support/IptcWitness.h"
#include "items/TempFile.h"
#include "items/TemporaryFileJournal.h"
#include "metadata/support/KilledItemWrite.h"
#include "metadata/support/RacedItemWrite.h"
#include "formats/ResultCodes.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <functional>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// Start and end of every APP13 segment that holds Photoshop resources, walked by python3.
QList<std::pair<qint64, qint64>> photoshopSegmentRanges(const QString& path)
{
    const Fixtures::ToolResult r = Fixtures::runTool(
        QStringLiteral("python3"),
        {"-c",
         "import struct,sys\n"
         "b=open(sys.argv[1],'rb').read();p=2\n"
         "while b[p+1]!=0xDA:\n"
         "    m=b[p+1];n=struct.unpack_from('>H',b,p+2)[0]\n"
         "    if m==0xED and b[p+4:p+18]==b'Photoshop 3.0\\0': print(p,p+2+n)\n"
         "    p+=2+n\n",
         path});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    QList<std::pair<qint64, qint64>> ranges;
    for (const QByteArray& line : r.out.split('\n')) {
        const QList<QByteArray> numbers = line.split(' ');
        if (numbers.size() == 2)
            ranges.append({numbers[0].toLongLong(), numbers[1].toLongLong()});
    }
    return ranges;
}

// exiftool's warnings of the file, one a line.
QStringList jpegValidationWarnings(const QString& path)
{
    const Fixtures::ToolResult r =
        Fixtures::runTool(QStringLiteral("exiftool"), {"-validate", "-warning", "-a", "-s", "-s", "-s", path});
    QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first line counts them (or says "OK").
    static const QRegularExpression count(QStringLiteral("^(OK|\\d+ Warnings?\\b.*)$"));
    lines.removeIf([](const QString& l) { return count.match(l).hasMatch(); });
    return lines;
}

// Whether length bytes of a at fromA are those of b at fromB, as cmp compares them.
bool sameBytesAt(const QString& a, qint64 fromA, const QString& b, qint64 fromB, qint64 length)
{
    return Fixtures::runTool(QStringLiteral("cmp"), {QStringLiteral("-n"), QString::number(length), a, b,
                                                     QString::number(fromA), QString::number(fromB)})
               .exitCode
           == 0;
}

// The marker segment of data.
QByteArray markerSegment(std::uint8_t marker, const QByteArray& data)
{
    const int length = int(data.size()) + 2;
    return QByteArray(1, char(0xFF)) + char(marker) + char(length >> 8) + char(length & 0xFF) + data;
}

}

class MetaDataJpegWriteTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        for (const char* tool : {"cjpeg", "djpeg", "exiftool", "cmp", "python3"})
            if (!Fixtures::hasTool(QString::fromLatin1(tool)))
                GTEST_SKIP() << tool << " is not installed";
        MetaData::iptctextencodingIntFrom = MetaData::iptctextencodingIntTo = 126;
    }
    void TearDown() override
    {
        TempFile::setJournal({});
        MetaData::iptctextencodingIntFrom = MetaData::iptctextencodingIntTo = 0;
        TempHomeTest::TearDown();
    }

    // A 64 x 48 picture as cjpeg writes it: SOI, a JFIF APP0, the tables, the scan.
    QByteArray cjpeg()
    {
        QImage image(64, 48, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb(x * 4, y * 5, (x * y) % 256));
        const QString ppm = workPath(QStringLiteral("source.ppm"));
        EXPECT_TRUE(image.save(ppm, "PPM"));
        const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("cjpeg"), {"-quality", "85", ppm});
        EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        return r.out;
    }

    // A folder of pictures, written with the journal of temporary files on, as after the
    // program's start.
    QString journalledFolder()
    {
        EXPECT_TRUE(Fixtures::makeFolder(workPath(QStringLiteral("support"))));
        TempFile::setJournal(journal());
        const QString folder = workPath(QStringLiteral("pictures"));
        EXPECT_TRUE(Fixtures::makeFolder(folder));
        return folder;
    }

    // The file written, then tagged by exiftool with its arguments when there are any.
    QString made(const QString& name, const QByteArray& bytes, const QStringList& exiftool = {})
    {
        const QString path = workPath(name);
        EXPECT_TRUE(Fixtures::writeFile(path, bytes));
        if (!exiftool.isEmpty()) {
            const Fixtures::ToolResult r =
                Fixtures::runTool(QStringLiteral("exiftool"), QStringList{"-q", "-overwrite_original"} + exiftool + QStringList{path});
            EXPECT_EQ(r.exitCode, 0) << r.err.constData();
        }
        return path;
    }

    QByteArray journal() const { return QFile::encodeName(workPath(QStringLiteral("support/journal"))); }
};

// Our record goes where the Photoshop segments stood, or after the leading APPn segments, in
// every kind of JPEG: the bytes before and after that region are those of the old file (cmp),
// the picture decodes to the same pixels (djpeg), exiftool reads what we wrote and finds
// nothing to warn about, and the resources we do not write stay.
TEST_F(MetaDataJpegWriteTest, OnlyThePhotoshopSegmentsChange)
{
    const QByteArray plain = cjpeg();
    const qsizetype app0End = 4 + ((quint8(plain[4]) << 8) | quint8(plain[5]));
    const QByteArray withoutApp0 = plain.left(2) + plain.mid(app0End);
    const QByteArray foreign = markerSegment(0xED, QByteArray("Adobe_CM\0\x01\x02\x03", 12));
    // More than one segment holds, each keyword within its 64 bytes.
    QList<IptcValues::Value> longRecord;
    for (int i = 0; i < 1100; ++i)
        longRecord.append({25, QByteArray::number(i).rightJustified(60, 'k')});
    const QByteArray caption = IptcValues::record({{120, "Caf\xc3\xa9 au lait"}, {25, "boat"}, {25, "sea"}, {25, "dawn"}});
    const QByteArray url = "http://example.org/" + QByteArray(300 - 19, 'p');

    const struct Case {
        const char* name;
        std::function<QString()> make;
        QByteArray record;
        QByteArray url;
    } cases[] = {
        {"cjpeg, no APP13", [&] { return made("plain.jpg", plain); }, caption, url},
        {"APP1 first", [&] { return made("app1.jpg", withoutApp0, {"-EXIF:Artist=Someone"}); }, caption, url},
        {"exiftool's record behind a foreign APP13",
         [&] {
             return made("foreign.jpg", plain.left(app0End) + foreign + plain.mid(app0End),
                         {"-IPTC:Headline=Old", "-IPTC:Credit=Old credit"});
         },
         caption, url},
        {"a run over two segments made one",
         [&] {
             const QString path = made("long.jpg", plain);
             EXPECT_EQ(MetaData::ZwriteIPTCDataSub(FolderItem::fromPath(path), IptcValues::record(longRecord), "http://x"), 0);
             EXPECT_EQ(photoshopSegmentRanges(path).size(), 2);
             return path;
         },
         caption, {}},
        {"one segment spread over two", [&] { return made("grow.jpg", plain, {"-IPTC:Headline=Old"}); },
         IptcValues::record(longRecord), url},
        {"an empty record and URL drop their blocks",
         [&] { return made("empty.jpg", plain, {"-IPTC:Headline=Old"}); }, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = c.make();
        const QString copy = path + QStringLiteral(".before");
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(path, copy));
        const QByteArray pixels = Fixtures::runTool(QStringLiteral("djpeg"), {copy}).out;
        ASSERT_FALSE(pixels.isEmpty());
        const auto before = photoshopSegmentRanges(copy);

        ASSERT_EQ(MetaData::ZwriteIPTCDataSub(FolderItem::fromPath(path), c.record, c.url), 0);

        const auto after = photoshopSegmentRanges(path);
        ASSERT_FALSE(after.isEmpty()) << "the segment stays, even when emptied";
        const qint64 start = after.first().first;
        const qint64 oldEnd = before.isEmpty() ? start : before.last().second;
        if (!before.isEmpty()) {
            EXPECT_EQ(start, before.first().first);
        }
        const qint64 oldSize = QFileInfo(copy).size();
        EXPECT_TRUE(sameBytesAt(path, 0, copy, 0, start));
        EXPECT_EQ(QFileInfo(path).size() - after.last().second, oldSize - oldEnd);
        EXPECT_TRUE(sameBytesAt(path, after.last().second, copy, oldEnd, oldSize - oldEnd));
        EXPECT_EQ(Fixtures::runTool(QStringLiteral("djpeg"), {path}).out, pixels);
        EXPECT_EQ(jpegValidationWarnings(path).join('\n').toStdString(), "");

        const QJsonObject read = IptcWitness::exiftoolRead(path);
        IptcRecord wanted;
        ASSERT_EQ(IptcRecord::decode(c.record, wanted), 0);
        EXPECT_EQ(read["Caption-Abstract"].toString(),
                  QString::fromUtf8(wanted.values(IptcRecord::kApplicationRecord, 120).value(0)));
        const QJsonValue keywords = read["Keywords"];
        EXPECT_EQ(keywords.isArray() ? keywords.toArray().size() : int(!keywords.isUndefined()),
                  wanted.values(IptcRecord::kApplicationRecord, 25).size());
        EXPECT_FALSE(read.contains("Headline")) << "the old record is gone";
        EXPECT_EQ(read["URL"].toString().toLatin1(), c.url);
        if (QString::fromLatin1(c.name).contains(QLatin1String("foreign"))) {
            EXPECT_TRUE(Fixtures::readFile(path).contains(foreign)) << "an APP13 of another kind stays as it was";
        }
    }
}

// A write killed at any of its changes to the folder leaves the original (same sha256) or the
// whole new file exiftool reads, and no temporary file once the journal is swept.
TEST_F(MetaDataJpegWriteTest, AKilledWriteLeavesTheOldFileOrTheNew)
{
    const QString folder = journalledFolder();
    const QByteArray original = Fixtures::readFile(made(QStringLiteral("tagged.jpg"), cjpeg(), {"-IPTC:Headline=Old"}));
    KilledItemWrite::expectOldOrNewAtEveryStage(
        folder, QStringLiteral("picture.jpg"), original, journal(),
        [&] {
            MetaData::ZwriteIPTCDataSub(FolderItem::fromPath(folder + QStringLiteral("/picture.jpg")),
                                        IptcValues::record({{105, "Harbour"}}), "http://x");
        },
        [](const QString& path, bool written) {
            EXPECT_EQ(IptcWitness::exiftoolRead(path)["Headline"].toString(), written ? "Harbour" : "Old");
        });
}

// Another program's append to the picture while the write is on its way to its rename is kept:
// the write, held at each of its changes before the rename, is refused as busy.
TEST_F(MetaDataJpegWriteTest, AnAppendMadeWhileTheWriteIsUnderWayIsKept)
{
    const QString folder = journalledFolder();
    RacedItemWrite::expectTheAppendKeptBeforeTheRename(
        folder, QStringLiteral("picture.jpg"), cjpeg(), journal(),
        [&] {
            return MetaData::ZwriteIPTCDataSub(FolderItem::fromPath(folder + QStringLiteral("/picture.jpg")),
                                               IptcValues::record({{105, "Harbour"}}), "http://x");
        },
        ResultCodes::kFileBusy);
}

// A name of 254 or 255 bytes leaves no room for the "._" of a sidecar: the record goes in all
// the same (exiftool reads it), with no sidecar; a name of 253 bytes keeps its creation date
// in one.
TEST_F(MetaDataJpegWriteTest, ANameWithNoRoomForASidecarTakesTheRecord)
{
    const QByteArray picture = cjpeg();
    for (const int length : {253, 254, 255}) {
        SCOPED_TRACE(length);
        const QString name = QString(length - 4, QLatin1Char('p')) + QStringLiteral(".jpg");
        const QString path = made(name, picture);
        const FolderItem item = FolderItem::fromPath(path);
        const std::optional<Date> created = item.CreationDate();
        ASSERT_TRUE(created.has_value());
        struct statx birth {};
        ASSERT_EQ(::statx(AT_FDCWD, QFile::encodeName(path).constData(), 0, STATX_BTIME, &birth), 0);

        EXPECT_EQ(MetaData::ZwriteIPTCDataSub(item, IptcValues::record({{105, "Harbour"}}), "http://x"), 0);

        EXPECT_EQ(IptcWitness::exiftoolRead(path)["Headline"].toString(), "Harbour");
        const QString sidecar = workPath(QStringLiteral("._") + name);
        // Where the file system keeps birth times, the old one is the date kept.
        EXPECT_EQ(QFile::exists(sidecar), length == 253 && (birth.stx_mask & STATX_BTIME) != 0);
        if (length == 253) {
            EXPECT_EQ(item.CreationDate()->TotalSeconds(), created->TotalSeconds());
        }
        EXPECT_EQ(QDir(workPath(QString())).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".pendrimory-")),
                  QStringList());
        QFile::remove(path);
        QFile::remove(sidecar);
    }
}
