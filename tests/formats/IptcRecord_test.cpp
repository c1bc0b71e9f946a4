/*
 * Checks that IPTC records are decoded, edited and encoded without loss. Python packs the input
 * and unpacks the output, so the byte layout is tested against a second implementation and not
 * just against our own. Damaged bytes must give an error and an empty record. The editing test
 * works on dataset lists alone and fixes where new, replaced and removed values end up.
 */
#include "formats/IptcRecord.h"

#include "formats/ResultCodes.h"

#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

using DataSet = IptcRecord::DataSet;

// Datasets packed by python3's struct, so the layout is not our own reading of it: each row
// record, dataset, data; an 'x' length width packs the extended form with that many bytes.
QByteArray packDataSets(const QString& rowsLiteral, const QByteArray& tail = {})
{
    const QString program = QStringLiteral(
        "import struct,sys\n"
        "out=b''\n"
        "for rec,ds,data,width in %1:\n"
        "    out+=struct.pack('>BBB',0x1C,rec,ds)\n"
        "    if width==0: out+=struct.pack('>H',len(data))\n"
        "    else: out+=struct.pack('>H',0x8000|width)+len(data).to_bytes(width,'big')\n"
        "    out+=data\n"
        "sys.stdout.buffer.write(out)\n").arg(rowsLiteral);
    const Fixtures::ToolResult result = Fixtures::runTool("python3", {"-c", program});
    // An EXPECT, because ASSERT returns without a value and cannot stand in a function that
    // returns one.
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    return result.out + tail;
}

TEST(IptcRecord, ReadsDatasetsPackedByPython)
{
    const struct {
        const char* name;
        QByteArray bytes;
        QList<DataSet> expected;
    } cases[] = {
        {"standard lengths, a repeated dataset",
         packDataSets("[(2,0,b'\\x00\\x04',0),(2,105,b'Harbour',0),(2,25,b'boat',0),(2,25,b'sea',0)]"),
         {{2, 0, QByteArray("\x00\x04", 2)}, {2, 105, "Harbour"}, {2, 25, "boat"}, {2, 25, "sea"}}},
        {"extended length of four bytes", packDataSets("[(2,120,b'c'*40000,4)]"), {{2, 120, QByteArray(40000, 'c')}}},
        {"extended length of one byte", packDataSets("[(2,120,b'short',1)]"), {{2, 120, "short"}}},
        {"other records keep their place", packDataSets("[(1,90,b'\\x1b%G',0),(2,5,b'Title',0)]"),
         {{1, 90, "\x1b%G"}, {2, 5, "Title"}}},
        {"zero padding after the last dataset", packDataSets("[(2,5,b'odd',0)]", QByteArray(3, '\0')), {{2, 5, "odd"}}},
        {"an empty dataset", packDataSets("[(2,116,b'',0)]"), {{2, 116, ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IptcRecord record;
        ASSERT_EQ(IptcRecord::decode(c.bytes, record), 0);
        EXPECT_EQ(record.dataSets(), c.expected);
        // Encoding gives the same datasets back (padding is not kept).
        IptcRecord again;
        // Compared as datasets and not as bytes: the padded row comes back shorter, and a length
        // may be written in the other form.
        ASSERT_EQ(IptcRecord::decode(record.encode(), again), 0);
        EXPECT_EQ(again, record);
    }
}

TEST(IptcRecord, DamageLeavesNothing)
{
    const QByteArray good = packDataSets("[(2,105,b'Harbour',0)]");
    const struct {
        const char* name;
        // The good bytes are a 5-byte header and 7 of data, so left(4) cuts the length field in
        // half. The row with a five-byte length gives the value 1 and has one byte of data, so it
        // can fail only for its width. The length ff ff ff ff would be -1 in a signed 32-bit
        // number.
        QByteArray bytes;
    } cases[] = {
        {"not a tag marker", QByteArray("\x1d\x02\x69\x00\x01x", 6)},
        {"data cut short", good.left(good.size() - 1)},
        {"length field cut", good.left(4)},
        {"extended length of five bytes", QByteArray("\x1c\x02\x78\x80\x05\x00\x00\x00\x00\x01x", 11)},
        {"extended length of zero bytes", QByteArray("\x1c\x02\x78\x80\x00x", 6)},
        {"extended length past the end", QByteArray("\x1c\x02\x78\x80\x04\xff\xff\xff\xffx", 10)},
        {"garbage after padding", good + QByteArray("\0\0x", 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IptcRecord record;
        // Put in beforehand to show that a failed decode also clears what the record held.
        record.append({2, 5, "stale"});
        EXPECT_EQ(IptcRecord::decode(c.bytes, record), ResultCodes::kDamagedFork);
        EXPECT_TRUE(record.isEmpty());
    }
}

// New values take the place of the first old occurrence and further occurrences go: x, c, y with
// 25 set to p, q, r becomes p, q, r, c. A dataset not yet there goes behind its own record and
// before any higher one. No version dataset is added on its own account.
TEST(IptcRecord, SettingValuesKeepsTheOrderAndAddsNothingElse)
{
    const DataSet version{2, 0, QByteArray("\x00\x04", 2)};
    const struct {
        const char* name;
        QList<DataSet> before;
        int dataset;
        QList<QByteArray> values;
        QList<DataSet> after;
        // Rows that leave this out edit record 2; one row gives 1 to test a record that is not
        // there yet.
        int record = 2;
    } cases[] = {
        {"replaced where it stood", {version, {2, 5, "a"}, {2, 105, "old"}, {2, 120, "c"}}, 105, {"new"},
         {version, {2, 5, "a"}, {2, 105, "new"}, {2, 120, "c"}}},
        {"repeated occurrences become the new list", {version, {2, 25, "x"}, {2, 116, "c"}, {2, 25, "y"}}, 25,
         {"p", "q", "r"}, {version, {2, 25, "p"}, {2, 25, "q"}, {2, 25, "r"}, {2, 116, "c"}}},
        {"a new dataset after the last of its record", {{1, 90, "e"}, version, {2, 5, "a"}, {8, 10, "z"}}, 120,
         {"caption"}, {{1, 90, "e"}, version, {2, 5, "a"}, {2, 120, "caption"}, {8, 10, "z"}}},
        {"no values removes it", {version, {2, 105, "old"}, {2, 120, "c"}}, 105, {}, {version, {2, 120, "c"}}},
        {"the first dataset of record 2 comes alone", {{1, 90, "e"}}, 105, {"Head"}, {{1, 90, "e"}, {2, 105, "Head"}}},
        {"a new record goes before the later ones", {{2, 5, "a"}, {8, 10, "z"}}, 90, {"\x1b%G"},
         {{1, 90, "\x1b%G"}, {2, 5, "a"}, {8, 10, "z"}}, 1},
        {"removing what is not there changes nothing", {version}, 105, {}, {version}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        IptcRecord record;
        for (const DataSet& set : c.before)
            record.append(set);
        record.setValues(c.record, c.dataset, c.values);
        EXPECT_EQ(record.dataSets(), c.after);
    }
}

TEST(IptcRecord, LongDataIsWrittenWithTheExtendedLengthThatPythonReads)
{
    IptcRecord record;
    // 70000 is too large even for all 16 bits of the plain length field, so only the extended form
    // can hold it.
    record.append({2, 120, QByteArray(70000, 'L')});
    record.append({2, 5, "after"});
    const Fixtures::ToolResult result = Fixtures::runTool(
        "python3", {"-c", "import struct,sys\n"
                          "b=sys.stdin.buffer.read();p=0;out=[]\n"
                          "while p<len(b):\n"
                          "    m,r,d,n=struct.unpack_from('>BBBH',b,p);p+=5\n"
                          "    if n&0x8000: w=n&0x7fff;n=int.from_bytes(b[p:p+w],'big');p+=w\n"
                          "    out.append('%d:%d:%d'%(r,d,n));p+=n\n"
                          "print(' '.join(out))\n"},
        record.encode());
    ASSERT_EQ(result.exitCode, 0) << result.err.constData();
    // The short dataset behind the long one proves the step: if length or width were off, Python
    // would read its header from the wrong place.
    EXPECT_EQ(result.out.trimmed(), "2:120:70000 2:5:5");
}

}
