/*
 * Checks the byte buffer reader and writer ParseBlock, the byte swaps it can be compared with, and
 * the keyed store TembryDictionary. Reads come in two kinds: sequential ones move pos and set eof
 * when they do not fit, while reads at an offset touch neither. The table of sequential reads
 * states the answer and both fields after each call, in either byte order.
 */
#include "formats/ParseBlock.h"
#include "formats/TembryDictionary.h"
#include "formats/TembryEndian.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

QByteArray hex(const char* digits)
{
    return QByteArray::fromHex(digits);
}

// Each read from a buffer: its answer, where pos stands after it and whether eof was set.
struct ReadCase {
    std::string name;
    QByteArray bytes;
    bool littleEndian;
    // Set on the block before the read; it may lie before the first byte.
    std::int32_t startPos;
    std::function<QByteArray(ParseBlock&)> read;
    QByteArray answer;
    // A fixed-size read that does not fit leaves pos where it was. A counted string that is cut
    // has already taken its length, so 0005 4142 stops at 2 for c_SString and 05 4142 at 1 for
    // c_PString.
    std::int32_t posAfter;
    bool eofAfter;
};

// Numbers become decimal text so that one table can hold number reads and string reads alike.
QByteArray number(qint64 value)
{
    return QByteArray::number(value);
}

TEST(ParseBlock, SequentialReadsStayInsideTheBytes)
{
    const auto uShort = [](ParseBlock& b) { return number(b.c_UShort()); };
    // Values above 2^31 - 1 are capped at 2147483647 in both byte orders. 0000002a read
    // little-endian is 0x2a000000 = 704643072, which fits and stays exact.
    const auto uLong = [](ParseBlock& b) { return number(b.c_ULong()); };
    const std::vector<ReadCase> cases{
        {"ushort big-endian", hex("1234"), false, 0, uShort, "4660", 2, false},
        {"ushort little-endian", hex("1234"), true, 0, uShort, "13330", 2, false},
        {"ushort with one byte left", hex("123456"), false, 2, uShort, "0", 2, true},
        {"ulong saturates big-endian", hex("ffffffff"), false, 0, uLong, "2147483647", 4, false},
        {"ulong saturates little-endian", hex("ffffffff"), true, 0, uLong, "2147483647", 4, false},
        {"ulong big-endian", hex("0000002a"), false, 0, uLong, "42", 4, false},
        {"ulong little-endian", hex("0000002a"), true, 0, uLong, "704643072", 4, false},
        {"ulong just past 2^31", hex("80000000"), false, 0, uLong, "2147483647", 4, false},
        {"byte", hex("00ff"), false, 1, [](ParseBlock& b) { return number(b.c_byte()); }, "255", 2, false},
        {"string of 0 at the end", hex("0102"), false, 2, [](ParseBlock& b) { return b.c_string(0); }, "", 2, false},
        {"string past the end", hex("414243"), false, 1, [](ParseBlock& b) { return b.c_string(3); }, "", 1, true},
        {"string of a huge length", hex("414243"), false, 0,
         [](ParseBlock& b) { return b.c_string(std::int64_t(1) << 40); }, "", 0, true},
        {"read at a negative pos", hex("414243"), false, -1, uShort, "0", -1, true},
        {"sstring", hex("0002414243"), false, 0, [](ParseBlock& b) { return b.c_SString(); }, "AB", 4, false},
        {"sstring cut", hex("00054142"), false, 0, [](ParseBlock& b) { return b.c_SString(); }, "", 2, true},
        {"sstring without its length", hex("00"), false, 0, [](ParseBlock& b) { return b.c_SString(); }, "", 0, true},
        {"pstring", hex("0241424344"), false, 0, [](ParseBlock& b) { return b.c_PString(); }, "AB", 3, false},
        {"pstring cut", hex("054142"), false, 0, [](ParseBlock& b) { return b.c_PString(); }, "", 1, true},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        ParseBlock block(c.bytes, c.littleEndian);
        block.pos = c.startPos;
        EXPECT_EQ(c.read(block), c.answer);
        EXPECT_EQ(block.pos, c.posAfter);
        EXPECT_EQ(block.eof, c.eofAfter);
    }
}

TEST(ParseBlock, EofStaysButLaterReadsThatFitSucceed)
{
    ParseBlock block(hex("0102"));
    // Four bytes are asked of two: the answer is 0 and pos stays at 0, so the next read still gets
    // both bytes.
    EXPECT_EQ(block.c_ULong(), 0);
    EXPECT_TRUE(block.eof);
    EXPECT_EQ(block.c_UShort(), 0x0102);
    // A good read does not clear eof, so one look after a run of reads tells whether one of them
    // failed.
    EXPECT_TRUE(block.eof);
}

TEST(ParseBlock, OffsetReadsLeavePosAndEofAlone)
{
    ParseBlock block(hex("00010203ffffffff"));
    block.pos = 1;
    // Of the eight bytes, offset 5 leaves only three and -1 lies before the first; both answer 0.
    // Offset 4 reads ffffffff and is capped.
    const std::vector<std::pair<std::int64_t, std::int32_t>> longs{{4, 2147483647}, {0, 0x00010203}, {5, 0}, {-1, 0}};
    for (const auto& [offset, value] : longs) {
        SCOPED_TRACE(offset);
        EXPECT_EQ(block.Sulong(offset), value);
    }
    EXPECT_EQ(block.SuShort(2), 0x0203);
    EXPECT_EQ(block.SuShort(7), 0);
    EXPECT_EQ(block.pos, 1);
    EXPECT_FALSE(block.eof);
    ParseBlock little(hex("1234"), true);
    EXPECT_EQ(little.SuShort(0), 0x3412);
}

TEST(ParseBlock, WritersAppendInTheBuffersOrder)
{
    for (const bool littleEndian : {false, true}) {
        SCOPED_TRACE(littleEndian);
        ParseBlock block({}, littleEndian);
        // Each number writer keeps only the low bits of its width: 0x1AB leaves ab and 0x11234
        // leaves 1234.
        block.a_appendbyte(0x1AB);
        block.a_appendUshort(0x11234);
        block.a_appendULong(0xFEDCBA98);
        block.a_appendString("xy");
        EXPECT_EQ(block.size(), 9);
        // Padd adds a zero byte only to an odd size: 1 + 2 + 4 + 2 = 9 becomes 10, and the second
        // call changes nothing.
        block.Padd();
        EXPECT_EQ(block.CompleteString(), littleEndian ? hex("ab3412 98badcfe 7879 00") : hex("ab1234 fedcba98 7879 00"));
        block.Padd();
        EXPECT_EQ(block.size(), 10);
        // Overwrites the short written at offset 1 in place, in the buffer's own byte order; the
        // size does not grow.
        block.SsetUshort(1, 0xBEEF);
        block.SsetUshort(9, 0x1111);                   // one byte left: nothing changes
        block.SsetUshort(-1, 0x1111);
        EXPECT_EQ(block.CompleteString().mid(1, 2), littleEndian ? hex("efbe") : hex("beef"));
        EXPECT_EQ(block.CompleteString().right(1), hex("00"));
        EXPECT_EQ(block.pos, 0);
        EXPECT_FALSE(block.eof);
    }
}

TEST(ParseBlock, FindsBytesExactly)
{
    // The literal is in two parts because \x04 followed directly by 8 would be read as one longer
    // hex escape.
    const ParseBlock block(QByteArray("8BIM\x04\x04" "8bim\x04\x0b", 12));
    EXPECT_EQ(block.instrB("8BIM"), 0);
    EXPECT_EQ(block.instrB("8bim"), 6);
    EXPECT_EQ(block.instrB("8BIMx"), -1);
    // With a start given, the answer is still a 0-based index into the whole buffer. A start of 0
    // finds nothing although an 8 stands at index 0, and so does a start past the end.
    EXPECT_EQ(block.instrB(2, "8"), 6);
    EXPECT_EQ(block.instrB(0, "8"), -1);
    EXPECT_EQ(block.instrB(99, "8"), -1);
}

TEST(TembryEndian, SwapsTheirWidthOnly)
{
    static_assert(TembryEndian::SESwapUShort(0x1234) == 0x3412);
    // Bits above the low 16 are dropped before the swap. These checks run at compile time, so both
    // functions have to stay constexpr.
    static_assert(TembryEndian::SESwapUShort(0xABCD1234) == 0x3412);
    static_assert(TembryEndian::SESwapULong(0x12345678) == 0x78563412);
    static_assert(TembryEndian::SESwapULong(0xFF000001) == 0x010000FF);
    EXPECT_EQ(TembryEndian::SESwapULong(TembryEndian::SESwapULong(0xDEADBEEF)), 0xDEADBEEFu);
}

TEST(TembryDictionary, ReadsBackInKeyOrderAndKeepsTheFirstPlace)
{
    TembryDictionary tags;
    EXPECT_EQ(tags.GetValueAsString(7), QByteArray());
    EXPECT_EQ(tags.KIStringItem(0), QByteArray());
    tags.KIsetValue(7, "a");
    tags.KIsetValue(3, "b");
    tags.KIsetValue(7, "c");
    // Setting key 7 again replaced its value but kept its first place and added no second entry.
    EXPECT_EQ(tags.sortI, (QList<std::int32_t>{7, 3}));
    tags.KIsort();
    // KIStringItem takes a position, not a key: after KIsort position 0 is key 3 and position 1 is
    // key 7. Positions outside the list give empty bytes.
    EXPECT_EQ(tags.KIStringItem(0), "b");
    EXPECT_EQ(tags.KIStringItem(1), "c");
    EXPECT_EQ(tags.KIStringItem(2), QByteArray());
    EXPECT_EQ(tags.KIStringItem(-1), QByteArray());
    tags.setValue(1, "d");
    EXPECT_EQ(tags.GetValueAsString(1), "d");
    // setValue stored key 1 without listing it in sortI, so it is found by key but adds no
    // position.
    EXPECT_EQ(tags.sortI.size(), 2);
}

}
