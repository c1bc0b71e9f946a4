/*
 * Checks reading and writing of the IPTC record inside a JPEG's APP13 segments. Qt writes the
 * plain pictures, exiftool adds or reads back tags as an independent judge, and a python3 walk
 * finds where the segments lie. Most tests then compare the bytes around the changed segments with
 * the original, since a write may touch nothing else. The later tests go below the record: to
 * single Photoshop resources, and to the splice plan that describes a write before it is done.
 */
#include "formats/JpegIptc.h"

#include "formats/JpegSegments.h"
#include "formats/PhotoshopResources.h"
#include "formats/ResultCodes.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

class JpegIptcTest : public TempHomeTest {
protected:
    // A small JPEG as Qt writes it: SOI, APP0, the tables, the scan; no APP13.
    QString plainJpeg(const QString& name)
    {
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(QColor(40, 120, 200));
        const QString path = workPath(name);
        EXPECT_TRUE(image.save(path, "JPEG", 90));
        return path;
    }

    // The record exiftool reads, as JSON of its IPTC tags.
    QJsonObject exiftoolIptc(const QString& path)
    {
        // With -j exiftool prints an array holding one object for each file, hence at(0) below.
        // The charset option makes it take the record's text as UTF-8.
        const Fixtures::ToolResult result = Fixtures::runTool("exiftool", {"-j", "-IPTC:all", "-charset", "iptc=UTF8", path});
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        return QJsonDocument::fromJson(result.out).array().at(0).toObject();
    }

    // Offset and end of every APP13 segment, found by python3 walking the markers.
    QList<QPair<qsizetype, qsizetype>> app13Ranges(const QString& path)
    {
        // The walk starts after the two SOI bytes. A segment's length counts its own two bytes but
        // not the marker, so a segment at 2 with length 16 ends at 2 + 2 + 16 = 20. It stops at
        // 0xDA, the scan, because the compressed data behind it has no lengths to follow.
        const Fixtures::ToolResult result = Fixtures::runTool(
            "python3", {"-c", "import struct,sys\n"
                              "b=open(sys.argv[1],'rb').read();p=2\n"
                              "while b[p+1]!=0xDA:\n"
                              "    m=b[p+1];n=struct.unpack_from('>H',b,p+2)[0]\n"
                              "    if m==0xED: print(p,p+2+n)\n"
                              "    p+=2+n\n",
                        path});
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        QList<QPair<qsizetype, qsizetype>> ranges;
        for (const QByteArray& line : result.out.split('\n')) {
            const QList<QByteArray> numbers = line.split(' ');
            // The output ends in a newline, so the split leaves an empty last piece, which this
            // check passes over.
            if (numbers.size() == 2)
                ranges.append({numbers[0].toLongLong(), numbers[1].toLongLong()});
        }
        return ranges;
    }

    void SetUp() override
    {
        TempHomeTest::SetUp();
        // Skipping here, after the base class has set up, spares the tests a check of their own.
        if (!Fixtures::hasTool("exiftool"))
            GTEST_SKIP() << "exiftool is not installed";
    }
};

TEST_F(JpegIptcTest, ReadsTheRecordExiftoolWrote)
{
    const QString path = plainJpeg("tagged.jpg");
    // A Keywords option given twice makes two datasets, which must come back in that order.
    // CodedCharacterSet=UTF8 is stored in record 1 as the escape sequence ESC % G, the value
    // expected for dataset 90. The option -overwrite_original keeps exiftool from leaving a backup
    // beside the file.
    ASSERT_EQ(Fixtures::runTool("exiftool", {"-q", "-overwrite_original", "-charset", "iptc=UTF8",
                                             "-IPTC:CodedCharacterSet=UTF8", "-IPTC:Headline=Harbour at dawn",
                                             "-IPTC:Keywords=boat", "-IPTC:Keywords=sea", "-IPTC:By-line=Å. Næss", path})
                  .exitCode,
              0);
    IptcRecord record;
    bool present = false;
    ASSERT_EQ(JpegIptc::read(Fixtures::readFile(path), record, present), 0);
    ASSERT_TRUE(present);
    EXPECT_EQ(record.values(2, 105), QList<QByteArray>{"Harbour at dawn"});
    EXPECT_EQ(record.values(2, 25), (QList<QByteArray>{"boat", "sea"}));
    EXPECT_EQ(record.values(2, 80), QList<QByteArray>{QByteArray("Å. Næss")});
    EXPECT_EQ(record.values(1, 90), QList<QByteArray>{QByteArray("\x1b%G")});

    const QByteArray plain = Fixtures::readFile(plainJpeg("plain.jpg"));
    // The same record and flag are passed again, so the read has to clear the tags and the true
    // left by the tagged file.
    ASSERT_EQ(JpegIptc::read(plain, record, present), 0);
    EXPECT_FALSE(present);
    EXPECT_TRUE(record.isEmpty());
}

// Our record goes where exiftool put its own, every byte before and after it stays, and
// exiftool reads what we wrote.
TEST_F(JpegIptcTest, ARewrittenRecordReadsInExiftoolAndLeavesEveryOtherByte)
{
    const QString path = plainJpeg("edit.jpg");
    // The EXIF tag adds a segment that is not ours, so the byte comparison at the end has more to
    // protect than Qt's own segments.
    ASSERT_EQ(Fixtures::runTool("exiftool", {"-q", "-overwrite_original", "-IPTC:Headline=Old", "-IPTC:Credit=Kept",
                                             "-EXIF:Artist=Someone", path})
                  .exitCode,
              0);
    const QByteArray original = Fixtures::readFile(path);
    const auto before = app13Ranges(path);
    ASSERT_EQ(before.size(), 1);

    IptcRecord record;
    bool present = false;
    ASSERT_EQ(JpegIptc::read(original, record, present), 0);
    // The edits are made on the record read from the file. Credit survives because write stores
    // the whole record it is given; a fresh one would drop it.
    record.setValues(2, 105, {"New headline"});
    record.setValues(2, 25, {"one", "two"});
    QByteArray written;
    ASSERT_EQ(JpegIptc::write(original, record, written), 0);
    ASSERT_TRUE(Fixtures::writeFile(path, written));

    const QJsonObject iptc = exiftoolIptc(path);
    EXPECT_EQ(iptc["Headline"].toString(), "New headline");
    EXPECT_EQ(iptc["Credit"].toString(), "Kept");
    EXPECT_EQ(iptc["Keywords"].toArray(), (QJsonArray{"one", "two"}));

    const auto after = app13Ranges(path);
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after[0].first, before[0].first);
    EXPECT_EQ(written.left(before[0].first), original.left(before[0].first));
    // The new record differs in length, so what follows the segment has moved. Each file is
    // therefore cut at its own segment's end.
    EXPECT_EQ(written.mid(after[0].second), original.mid(before[0].second));
}

TEST_F(JpegIptcTest, AFileWithoutARecordGetsOneAfterItsLeadingSegments)
{
    const QString path = plainJpeg("new.jpg");
    const QByteArray original = Fixtures::readFile(path);
    const struct {
        const char* name;
        QList<QByteArray> keywords;
        // Each keyword takes 5 bytes of header and 250 of data, so 300 of them need 76500 bytes. A
        // segment's 16-bit length allows 65533 at most, hence two.
        int segments;
    } cases[] = {
        {"one segment", {"alpha"}, 1},
        // Longer than one segment holds: Photoshop's run goes on in the next one.
        {"split over two segments", QList<QByteArray>(300, QByteArray(250, 'k')), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IptcRecord record;
        record.setValues(2, 25, c.keywords);
        QByteArray written;
        // Each case starts again from the original bytes, not from what the case before wrote to
        // the path.
        ASSERT_EQ(JpegIptc::write(original, record, written), 0);
        ASSERT_TRUE(Fixtures::writeFile(path, written));
        const auto ranges = app13Ranges(path);
        ASSERT_EQ(ranges.size(), c.segments);
        // Qt's file starts with SOI and one APP0: the record stands right after them.
        const qsizetype app0End = 2 + 2 + ((quint8(original[4]) << 8) | quint8(original[5]));
        EXPECT_EQ(ranges[0].first, app0End);
        EXPECT_EQ(written.left(app0End), original.left(app0End));
        EXPECT_EQ(written.mid(ranges.back().second), original.mid(app0End));
        const QJsonValue keywords = exiftoolIptc(path)["Keywords"];
        // For a single keyword exiftool gives a plain string instead of an array, so it is wrapped
        // to let both cases share the checks.
        const QJsonArray list = keywords.isArray() ? keywords.toArray() : QJsonArray{keywords};
        ASSERT_EQ(list.size(), c.keywords.size());
        EXPECT_EQ(list.last().toString().toLatin1(), c.keywords.last());

        IptcRecord again;
        bool present = false;
        ASSERT_EQ(JpegIptc::read(written, again, present), 0);
        // Equality here also shows that read joins the pieces of a record split over two segments.
        EXPECT_EQ(again, record);
    }
}

// The record and URL blocks are replaced where they stood, the other resources keep their
// order, an empty text drops its block (an empty record its digest too), and a file with
// nothing to hold and nothing asked for comes back as it was.
TEST_F(JpegIptcTest, RecordAndUrlReplaceTheirBlocksAndKeepTheOthers)
{
    const QByteArray plain = Fixtures::readFile(plainJpeg("blocks.jpg"));
    JpegSegments segments;
    ASSERT_EQ(JpegSegments::decode(plain, segments), 0);
    PhotoshopResources old;
    old.append({"8BIM", 0x03ED, {}, QByteArray(16, 'r')});
    // These bytes do not start with the 0x1C of a dataset, yet the write below must succeed: the
    // block is replaced without its old content having to be a valid record.
    old.append({"8BIM", PhotoshopResources::kIptcResource, {}, "old record"});
    old.append({"8BIM", 0x0425, {}, QByteArray(16, 'd')});
    // The Photoshop header has to stand before the first block in the segment's data.
    QByteArray data = PhotoshopResources::jpegHeader().toByteArray();
    data.append(old.encode());
    segments.segments().insert(1, JpegSegments::make(JpegSegments::kAPP13, data));
    const QByteArray withBlocks = segments.encode();

    // Writes record and URL into the JPEG, then asks the result for four ids. The ids come back in
    // the order of this fixed list, so they tell which blocks are present and not where they
    // stand.
    const auto idsAfter = [](const QByteArray& record, const QByteArray& url, const QByteArray& jpeg) {
        QByteArray out;
        bool changed = false;
        EXPECT_EQ(JpegIptc::writeRecordAndUrl(jpeg, record, url, out, changed), 0);
        EXPECT_TRUE(changed);
        QList<int> ids;
        // The casts give the elements one type, without which the braced list could not be looped
        // over.
        for (const std::uint16_t id : {std::uint16_t(0x03ED), PhotoshopResources::kIptcResource, std::uint16_t(0x0425),
                                       PhotoshopResources::kUrlResource}) {
            QByteArray found;
            bool present = false;
            EXPECT_EQ(JpegIptc::readResource(out, id, found, present), 0);
            if (present)
                ids << id;
        }
        return qMakePair(out, ids);
    };
    // One dataset by hand: marker 1C, record 2, dataset 0x69 = 105, length 3 and the text, 8 bytes
    // together. Dataset 105 is what exiftool calls Headline.
    const QByteArray record("\x1C\x02\x69\x00\x03odd", 8);
    const auto [both, bothIds] = idsAfter(record, "http://u", withBlocks);
    EXPECT_EQ(bothIds, (QList<int>{0x03ED, 0x0404, 0x0425, 0x040B}));
    QByteArray found;
    bool present = false;
    ASSERT_EQ(JpegIptc::readResource(both, PhotoshopResources::kIptcResource, found, present), 0);
    EXPECT_EQ(found, record);
    ASSERT_EQ(JpegIptc::readResource(both, PhotoshopResources::kUrlResource, found, present), 0);
    EXPECT_EQ(found, "http://u");
    ASSERT_TRUE(Fixtures::writeFile(workPath("both.jpg"), both));
    EXPECT_EQ(exiftoolIptc(workPath("both.jpg"))["Headline"].toString(), "odd");

    // The record's digest goes with the record.
    const auto [emptied, emptiedIds] = idsAfter({}, {}, both);
    EXPECT_EQ(emptiedIds, (QList<int>{0x03ED}));

    QByteArray same;
    // Starts as true, so the false expected below must have been set by the call.
    bool changed = true;
    ASSERT_EQ(JpegIptc::writeRecordAndUrl(plain, {}, {}, same, changed), 0);
    EXPECT_FALSE(changed);
    EXPECT_EQ(same, plain);
}

// The plan of a write reads the segment headers and the APP13 payloads, never the data of the
// other segments nor the scan: a large file costs no more to plan than a small one. The bytes
// it does not change are copies of the old file's, up to its end.
TEST_F(JpegIptcTest, APlanReadsOnlyTheHeadersAndTheRecord)
{
    const QByteArray plain = Fixtures::readFile(plainJpeg("large.jpg"));
    JpegSegments segments;
    ASSERT_EQ(JpegSegments::decode(plain, segments), 0);
    QByteArray resources = PhotoshopResources::jpegHeader().toByteArray();
    PhotoshopResources old;
    old.append({"8BIM", PhotoshopResources::kIptcResource, {}, QByteArray("\x1C\x02\x69\x00\x03old", 8)});
    resources.append(old.encode());
    // Two large segments stand before the APP13 one, so planning has to step over them by their
    // lengths to reach the record.
    segments.segments().insert(1, JpegSegments::make(0xE1, QByteArray(60000, 'e')));
    segments.segments().insert(2, JpegSegments::make(0xE2, QByteArray(60000, 'p')));
    segments.segments().insert(3, JpegSegments::make(JpegSegments::kAPP13, resources));
    const QByteArray large = segments.encode() + QByteArray(8 << 20, '\0') + "\xFF\xD9";

    qint64 read = 0;
    qint64 furthest = 0;
    const JpegIptc::Fetch whole = JpegIptc::fetchFrom(large);
    // Passes each request on to the real fetch and notes two things: how many bytes were asked for
    // in all, and the furthest offset reached.
    const JpegIptc::Fetch counted = [&](qint64 offset, qint64 length, QByteArray& out) {
        read += length;
        furthest = qMax(furthest, offset + length);
        return whole(offset, length, out);
    };
    SplicePlan plan;
    bool changed = false;
    ASSERT_EQ(JpegIptc::planRecordAndUrl(counted, large.size(), QByteArray("\x1C\x02\x69\x00\x03new", 8), "http://u", plan, changed), 0);
    ASSERT_TRUE(changed);
    // The limit is below the 60000 bytes of either large segment, so reading just one of them in
    // full would fail the test.
    EXPECT_LT(read, 32 * 1024) << "of a file of " << large.size() << " bytes";
    // Size without the scan is where the scan begins. The extra 8192 bytes leave room for a fetch
    // that runs a little beyond the last header.
    EXPECT_LT(furthest, segments.encode().size() - segments.scan().size() + 8192) << "the scan is not read";
    ASSERT_FALSE(plan.empty());
    EXPECT_TRUE(plan.back().isCopy());
    // The last piece copies up to the old end, so the eight mebibytes after the segments are
    // carried over without being fetched.
    EXPECT_EQ(plan.back().from + plan.back().length, large.size());
    EXPECT_EQ(splicedLength(plan), large.size() + 12 + 8) << "one block more: the URL's";
}

TEST_F(JpegIptcTest, ADamagedFileIsNotWritten)
{
    const QByteArray original = Fixtures::readFile(plainJpeg("cut.jpg"));
    IptcRecord record;
    record.setValues(2, 105, {"x"});
    QByteArray written = "stale";
    // Forty bytes end long before the scan, so the segments cannot be walked to their end. The
    // write must then give the error and empty its output, so that no caller saves the stale
    // bytes.
    EXPECT_EQ(JpegIptc::write(original.left(40), record, written), ResultCodes::kDamagedFork);
    EXPECT_TRUE(written.isEmpty());
}

}
