/*
 * Writes IPTC records and URLs into small TIFF files and checks the result with exiftool, exiv2,
 * cmp and MetaData's own reader. tiffFile lays out a picture in either byte order with its
 * directory first or last; the tests then call the write functions on it and compare tags,
 * warnings, directory offsets and raw bytes. Tests that need an outside tool skip when it is not
 * installed. The last test leaves TIFF aside and runs ItemWrites::replaceData on a large plain
 * file, with success, a cancel and a refusal. The text encoding settings are shared state that the
 * fixture sets and clears around each test.
 */
#include "metadata/MetaData.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/ResultCodes.h"
#include "foundation/Types.h"
#include "metadata/ItemWrites.h"
#include "metadata/support/IptcValues.h"
#include "metadata/support/IptcWitness.h"
#include "items/TempFile.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

#include <array>

#include <gtest/gtest.h>

namespace {

const QByteArray kDescription = "Harbour at dawn";
// 23 bytes, an odd length, so tiffFile has to add a padding byte after it. The test reads it back
// to show that an unknown tag survives a write unchanged.
const QByteArray kForeign = "a maker's private bytes";
constexpr std::uint16_t kForeignTag = 65000;

// count is in units of the type, not in bytes: tag 258 has type 3 and count 3, which makes a value
// of 6 bytes.
struct TiffEntry {
    std::uint16_t tag;
    std::uint16_t type;
    std::uint32_t count;
    QByteArray value;   // in the file's order
};

// A 4 x 2 RGB picture as a TIFF with a description and a tag no reader knows. directoryLast
// puts the first directory at the end (as most writers do), else right after the header with
// the pixels behind it.
QByteArray tiffFile(ByteOrder order, bool directoryLast)
{
    // Values are encoded in the file's order here, so the layout code below can copy them as plain
    // bytes.
    const auto u16 = [order](std::uint16_t v) { return ByteWriter::encodeUnsigned(2, v, order); };
    const auto u32 = [order](std::uint32_t v) { return ByteWriter::encodeUnsigned(4, v, order); };
    // 24 bytes from 0 to 230 in steps of 10, each different, so a shifted or lost byte would show.
    QByteArray pixels;
    for (int i = 0; i < 4 * 2 * 3; ++i)
        pixels += char(i * 10);
    // TIFF wants the entries in ascending order of tag, so a new one has to go in at its place.
    const QList<TiffEntry> entries = {
        {256, 3, 1, u16(4)},
        {257, 3, 1, u16(2)},
        {258, 3, 3, u16(8) + u16(8) + u16(8)},
        {259, 3, 1, u16(1)},
        {262, 3, 1, u16(2)},
        {270, 2, std::uint32_t(kDescription.size() + 1), kDescription + '\0'},
        {273, 4, 1, {}},   // the strip's offset, filled in below
        {277, 3, 1, u16(3)},
        {278, 3, 1, u16(2)},
        {279, 4, 1, u32(std::uint32_t(pixels.size()))},
        {282, 5, 1, u32(72) + u32(1)},
        {283, 5, 1, u32(72) + u32(1)},
        {284, 3, 1, u16(1)},
        {296, 3, 1, u16(2)},
        {kForeignTag, 7, std::uint32_t(kForeign.size()), kForeign},
    };
    // With 15 entries this is 2 + 12 x 15 + 4 = 186: the count, the entries and the offset of the
    // next directory. It must be known before the values are placed, as with the directory first
    // they start at 8 + 186 = 194.
    const std::uint32_t directorySize = 2 + 12 * std::uint32_t(entries.size()) + 4;
    QByteArray values;
    const std::uint32_t dataAt = directoryLast ? 8 : 8 + directorySize;
    // Runs parallel to entries. Short values get an offset as well, which keeps the indexes equal,
    // but it is used just for values over 4 bytes.
    QList<std::uint32_t> at;
    for (const TiffEntry& e : entries) {
        at << dataAt + std::uint32_t(values.size());
        // Values over 4 bytes go outside the directory and are padded to an even length, as TIFF
        // offsets must be even. The values here take 6, 16, 8, 8 and 24 bytes, 62 in all.
        if (e.value.size() > 4)
            values += e.value + QByteArray(e.value.size() % 2, '\0');
    }
    // With the directory last, the pixels start at 8 + 62 = 70 and the directory at 70 + 24 = 94,
    // for a file of 280 bytes. With the directory first, the pixels start at 256 and the size is
    // the same.
    const std::uint32_t pixelsAt = dataAt + std::uint32_t(values.size());
    const std::uint32_t directoryAt = directoryLast ? pixelsAt + std::uint32_t(pixels.size()) : 8;
    QByteArray directory;
    ByteWriter w(directory, order);
    w.u16(std::uint16_t(entries.size()));
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const TiffEntry& e = entries[i];
        w.u16(e.tag).u16(e.type).u32(e.count);
        // This must be tested before the length: the entry's value is empty, so the next branch
        // would write four zeros as the strip's offset.
        if (e.tag == 273)
            w.u32(pixelsAt);
        else if (e.value.size() <= 4)
            w.bytes(e.value).zeros(4 - e.value.size());
        else
            w.u32(at[i]);
    }
    // A zero offset ends the chain of directories.
    w.u32(0);
    QByteArray file = (order == ByteOrder::LittleEndian ? QByteArray("II") : QByteArray("MM")) + u16(42) + u32(directoryAt);
    if (directoryLast)
        return file + values + pixels + directory;
    return file + directory + values + pixels;
}

// The offset is in bytes 4 to 7, after the order mark and the number 42, and is read in the order
// that the mark gives.
std::uint32_t directoryAt(const QByteArray& file)
{
    ByteReader in(file, file.startsWith("II") ? ByteOrder::LittleEndian : ByteOrder::BigEndian);
    in.skip(4);
    return in.u32();
}

// What exiv2 reads of the record: each dataset's key and value, in file order.
QList<std::pair<QString, QString>> exiv2Read(const QString& path)
{
    const Fixtures::ToolResult r = Fixtures::runTool(QStringLiteral("exiv2"), {"-pi", path});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    QList<std::pair<QString, QString>> out;
    // A line holds key, type, count and value. The key and the rest of the line are captured, so a
    // value may contain spaces; lines that do not start with an Iptc key are left out.
    static const QRegularExpression line(QStringLiteral("^(Iptc\\.\\S+)\\s+\\S+\\s+\\d+\\s+(.*)$"));
    for (const QByteArray& text : r.out.split('\n')) {
        const QRegularExpressionMatch m = line.match(QString::fromUtf8(text));
        if (m.hasMatch())
            out.append({m.captured(1), m.captured(2)});
    }
    return out;
}

// exiftool's warnings of the file, one a line.
QStringList validationWarnings(const QString& path)
{
    // -a keeps repeated warnings, and the three -s print bare values without tag names, so the
    // lines from before and after a write can be compared as they are.
    const Fixtures::ToolResult r =
        Fixtures::runTool(QStringLiteral("exiftool"), {"-validate", "-warning", "-a", "-s", "-s", "-s", path});
    QStringList lines = QString::fromUtf8(r.out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The first line counts them (or says "OK").
    static const QRegularExpression count(QStringLiteral("^(OK|\\d+ Warnings?\\b.*)$"));
    lines.removeIf([](const QString& l) { return count.match(l).hasMatch(); });
    return lines;
}

}

class MetaDataTiffWriteTest : public TempHomeTest {
protected:
    void SetUp() override
    {
        TempHomeTest::SetUp();
        // Both directions get the same setting. TearDown sets them to 0 and does not restore
        // earlier values, so no test may count on a setting made outside the fixture.
        MetaData::iptctextencodingIntFrom = MetaData::iptctextencodingIntTo = 126;
    }
    void TearDown() override
    {
        TempFile::setJournal({});
        MetaData::iptctextencodingIntFrom = MetaData::iptctextencodingIntTo = 0;
        TempHomeTest::TearDown();
    }

    FolderItem tiff(const QString& name, ByteOrder order, bool directoryLast)
    {
        EXPECT_TRUE(Fixtures::writeFile(workPath(name), tiffFile(order, directoryLast)));
        return FolderItem::fromPath(workPath(name));
    }
};

// A TIFF written by us, in both byte orders and with its directory first or last, reads back
// the same in exiftool, exiv2 and our own reader: repeatables of one and of three values, a
// 300-byte URL, the description and the unknown tag. exiftool's validation finds nothing but
// its note on the record's copy inside the Photoshop resources. Writing again keeps the file
// from growing a trail of old directories.
TEST_F(MetaDataTiffWriteTest, ATiffWrittenByUsReadsBackInEveryReader)
{
    for (const char* tool : {"exiftool", "exiv2"})
        if (!Fixtures::hasTool(QString::fromLatin1(tool)))
            GTEST_SKIP() << tool << " is not installed";
    // The fixed part has 19 characters, so the whole is 300 bytes, more than a single length byte
    // (at most 255) can count.
    const QByteArray url = "http://example.org/" + QByteArray(300 - 19, 'p');
    const QByteArray record = IptcValues::record(
        {{20, "Travel"}, {25, "boat"}, {25, "sea"}, {25, "dawn"}, {105, "Harbour"}, {120, "Café au lait"}});
    const struct Case {
        const char* name;
        ByteOrder order;
        bool directoryLast;
    } cases[] = {
        {"II, directory last", ByteOrder::LittleEndian, true},
        {"II, directory first", ByteOrder::LittleEndian, false},
        {"MM, directory last", ByteOrder::BigEndian, true},
        {"MM, directory first", ByteOrder::BigEndian, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The row's index gives each case its own file, scan-0.tif to scan-3.tif.
        const QString name = QStringLiteral("scan-%1.tif").arg(&c - cases);
        const FolderItem item = tiff(name, c.order, c.directoryLast);
        // Taken before the write, so that warnings about the test picture itself are not blamed on
        // the writer.
        const QStringList warnedBefore = validationWarnings(item.path());

        ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, record, url), 0);
        const QJsonObject read = IptcWitness::exiftoolRead(item.path());
        // exiftool gives a tag with one value as a plain string and one with several as an array,
        // so category 20 is read as a string and the keywords as an array.
        EXPECT_EQ(read["SupplementalCategories"].toString(), "Travel");
        EXPECT_EQ(read["Keywords"].toArray(), (QJsonArray{"boat", "sea", "dawn"}));
        EXPECT_EQ(read["Headline"].toString(), "Harbour");
        EXPECT_EQ(read["Caption-Abstract"].toString(), QString::fromUtf8("Café au lait"));
        EXPECT_EQ(read["URL"].toString(), QString::fromLatin1(url));

        const QList<std::pair<QString, QString>> exiv2 = exiv2Read(item.path());
        const QList<std::pair<QString, QString>> wanted = {
            {"Iptc.Application2.SuppCategory", "Travel"}, {"Iptc.Application2.Keywords", "boat"},
            {"Iptc.Application2.Keywords", "sea"},        {"Iptc.Application2.Keywords", "dawn"},
            {"Iptc.Application2.Headline", "Harbour"},    {"Iptc.Application2.Caption", QString::fromUtf8("Café au lait")}};
        // Comparing whole lists also checks the order of the datasets and finds any that are
        // doubled or extra.
        EXPECT_EQ(exiv2, wanted);

        // The array is indexed by dataset number, with the URL in a slot of its own, kURLDataSet.
        std::array<QString, MetaData::kIPTCDataSets> ours{};
        ASSERT_EQ(MetaData::MgetIPTC(item.withoutSnapshot(), ours), 0);
        EXPECT_EQ(ours[105], "Harbour");
        EXPECT_EQ(ours[20], "Travel");
        // Each keyword is looked for inside the joined text, so the test does not depend on the
        // separator.
        for (const char* keyword : {"boat", "sea", "dawn"})
            EXPECT_TRUE(ours[25].contains(QLatin1String(keyword))) << ours[25].toStdString();
        EXPECT_EQ(ours[MetaData::kURLDataSet], QString::fromLatin1(url));

        // Nothing new but the note on the record's copy inside 34377.
        QStringList warnings = validationWarnings(item.path());
        warnings.removeIf([&](const QString& w) {
            return warnedBefore.contains(w) || w.contains(QLatin1String("IPTC"));
        });
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();

        // -b gives the raw value, so the foreign tag is compared byte for byte.
        const auto tag = [&](const char* name) {
            return Fixtures::runTool(QStringLiteral("exiftool"), {"-b", QStringLiteral("-IFD0:") + name, item.path()}).out;
        };
        EXPECT_EQ(tag("ImageDescription"), kDescription);
        EXPECT_EQ(tag("OwnerName"), kForeign) << "tag 65000, which no reader of ours knows";

        // Written again: the directory takes the place the first write left.
        const QByteArray before = Fixtures::readFile(item.path());
        // The second write passes an empty URL, which has to remove the stored one. Without those
        // 300 bytes and with a shorter record the file must shrink, even though the directory
        // stays at the same offset.
        ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, IptcValues::record({{105, "Again"}}), {}), 0);
        const QByteArray again = Fixtures::readFile(item.path());
        EXPECT_EQ(directoryAt(again), directoryAt(before));
        EXPECT_LT(again.size(), before.size());
        EXPECT_EQ(IptcWitness::exiftoolRead(item.path())["Headline"].toString(), "Again");
        EXPECT_FALSE(IptcWitness::exiftoolRead(item.path()).contains("URL"));
    }
}

// Everything outside the header's offset, the old directory and what is appended is the same
// byte for byte, as cmp compares it.
// The info list's edit of one field saves the record alone: the URL the file holds stays.
TEST_F(MetaDataTiffWriteTest, AnEditOfOneFieldKeepsTheUrl)
{
    if (!Fixtures::hasTool(QStringLiteral("exiftool")))
        GTEST_SKIP() << "exiftool is not installed";
    // The edit asks whether the file is a picture that may hold IPTC.
    const QString savedTypes = Types::Eimagetypes;
    Types::Eimagetypes = QString::fromLatin1(Types::kDefaultImage);
    for (const ByteOrder order : {ByteOrder::LittleEndian, ByteOrder::BigEndian}) {
        SCOPED_TRACE(order == ByteOrder::BigEndian ? "MM" : "II");
        const FolderItem item = tiff(order == ByteOrder::BigEndian ? "edit-mm.tif" : "edit-ii.tif", order, true);
        // Puts a headline and a URL in the file, so that the edit below has something it could
        // lose.
        ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, IptcValues::record({{105, "Harbour"}}), "http://x"), 0);
        ItemMetadata shown;
        ASSERT_EQ(MetaData::MgetIPTC(item.withoutSnapshot(), shown), 0);
        QString caption = QStringLiteral("Dawn");
        // Only dataset 120 is changed in shown, and neither call is given a URL. The headline and
        // the URL must still be there when exiftool reads the file.
        ASSERT_EQ(MetaData::ZwriteIPTC(shown, item.withoutSnapshot(), 120, caption), 0);
        ASSERT_EQ(MetaData::ZwriteIPTCdata(shown, item.withoutSnapshot()), 0);
        const QJsonObject read = IptcWitness::exiftoolRead(item.path());
        EXPECT_EQ(read["Caption-Abstract"].toString(), "Dawn");
        EXPECT_EQ(read["Headline"].toString(), "Harbour");
        EXPECT_EQ(read["URL"].toString(), "http://x");
    }
    Types::Eimagetypes = savedTypes;
}

TEST_F(MetaDataTiffWriteTest, BytesOutsideTheRewrittenRegionStay)
{
    if (!Fixtures::hasTool(QStringLiteral("cmp")))
        GTEST_SKIP() << "cmp is not installed";
    for (ByteOrder order : {ByteOrder::LittleEndian, ByteOrder::BigEndian}) {
        SCOPED_TRACE(order == ByteOrder::LittleEndian ? "II" : "MM");
        const FolderItem item = tiff(QStringLiteral("first.tif"), order, false);
        const QString copy = workPath(QStringLiteral("before.tif"));
        // QFile::copy does not overwrite, so the copy from the first byte order has to go before
        // the second round.
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(item.path(), copy));
        const QByteArray old = Fixtures::readFile(copy);
        const qint64 at = directoryAt(old);
        const QByteArray countBytes = old.mid(at, 2);
        // The directory's length comes from its own entry count: 2 + 12 x 15 + 4 = 186 bytes,
        // starting at offset 8.
        const qint64 size = 2 + 12 * ByteReader(countBytes, order).u16() + 4;
        ASSERT_EQ(MetaData::ZwriteIPTCDataSub(item, IptcValues::record({{105, "Harbour"}}), "http://x"), 0);
        const QByteArray now = Fixtures::readFile(item.path());

        // cmp skips from bytes in both files and compares at most length bytes; exit code 0 means
        // they are equal.
        const auto same = [&](qint64 from, qint64 length) {
            return Fixtures::runTool(QStringLiteral("cmp"),
                                     {QStringLiteral("-n"), QString::number(length), item.path(), copy,
                                      QString::number(from), QString::number(from)})
                       .exitCode
                   == 0;
        };
        // Bytes 4 to 7 are left out because the directory offset has to change. With this layout
        // the second range has 8 - 8 = 0 bytes, and the third covers the 86 bytes of values and
        // pixels from 194 to 280.
        EXPECT_TRUE(same(0, 4));
        EXPECT_TRUE(same(8, at - 8));
        EXPECT_TRUE(same(at + size, old.size() - at - size));
        // The old directory is overwritten with zeros, and the new one starts at the old end of
        // the file, rounded up to an even offset: 280 stays 280, and 281 would become 282.
        EXPECT_EQ(now.mid(at, size), QByteArray(size, '\0'));
        EXPECT_EQ(directoryAt(now), old.size() + old.size() % 2);
    }
}

// The streamed replace puts exactly its plan in place; a cancel between chunks, or a check
// that refuses, leaves the original and no temporary file.
TEST_F(MetaDataTiffWriteTest, TheStreamedReplaceWritesItsPlanOrNothing)
{
    // A folder of its own, so the listing at the end shows just what the replacement leaves
    // behind.
    const QString folder = workPath(QStringLiteral("stream"));
    ASSERT_TRUE(Fixtures::makeFolder(folder));
    const QString path = folder + QStringLiteral("/data.bin");
    // 20 MiB of counting 4-byte numbers, none repeated, so a piece copied from a wrong offset
    // cannot match by chance.
    QByteArray original;
    for (int i = 0; i < (20 << 20) / 4; ++i)
        original += ByteWriter::encodeUnsigned(4, std::uint32_t(i));
    // New bytes and ranges of the original are mixed, and the last range lies before the first, so
    // a range may go back in the source. The result has 4 + 17825792 + 3 + 3 = 17825802 bytes.
    const SplicePlan plan = {SplicePiece::data("head"), SplicePiece::copy(100, 17 << 20), SplicePiece::data("mid"),
                             SplicePiece::copy(5, 3)};
    QByteArray wanted = "head" + original.mid(100, 17 << 20) + "mid" + original.mid(5, 3);

    const struct Case {
        const char* name;
        int cancelAfter;     // chunks copied before the cancel; -1 never
        int checkResult;
        int result;
    } cases[] = {
        {"written", -1, 0, 0},
        {"cancelled after the first chunk", 1, 0, ItemWrites::kCancelled},
        {"refused by the check", -1, -1234, -1234},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written anew for each case, because the successful one replaces the content.
        ASSERT_TRUE(Fixtures::writeFile(path, original));
        int chunks = 0;
        qint64 checkedLength = -1;
        QByteArray checkedTail;
        FileReplacement replacement(QFile::encodeName(path));
        // The first callback checks the new data through a reader, and its result other than 0
        // becomes the result of the call. The second is asked for a cancel: it counts its calls
        // from 1, so with cancelAfter 1 it says yes at once and with -1 never.
        const int result = ItemWrites::replaceData(
            replacement, plan,
            [&](const ItemWrites::NewDataReader& read, qint64 length) {
                checkedLength = length;
                // The last 5 bytes are "id" and the 3 copied ones, so this read crosses from one
                // piece into the next.
                EXPECT_EQ(read(length - 5, 5, checkedTail), 0);
                return c.checkResult;
            },
            [&] { return ++chunks == c.cancelAfter; });
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(Fixtures::readFile(path), c.result == 0 ? wanted : original);
        // Length and tail are compared only where the copy ran to its end, which includes the case
        // the check refuses.
        if (c.cancelAfter < 0) {
            EXPECT_EQ(checkedLength, wanted.size());
            EXPECT_EQ(checkedTail, wanted.right(5));
        }
        QStringList left = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        left.removeAll(QStringLiteral("._data.bin"));   // the creation date kept for the new file
        EXPECT_EQ(left, QStringList{QStringLiteral("data.bin")}) << "no temporary file, even while the replacement lives";
    }
}
