/*
 * Checks numbers and strings stored at byte offsets in a MemoryBlock, and what happens when an
 * access does not fit. Such a write changes nothing, a number reads as 0, and a run of bytes is
 * cut to what is there. lastError() speaks for the latest access, while outOfRange() stays set
 * until clearOutOfRange().
 */
#include "platform/MemoryBlock.h"

#include "formats/ResultCodes.h"

#include <gtest/gtest.h>

#include <functional>

TEST(MemoryBlock, IsZeroFilledAndBigEndian)
{
    MemoryBlock block(16);
    ASSERT_FALSE(block.isNil());
    EXPECT_EQ(block.bytes(), QByteArray(16, '\0'));
    block.setUInt32Value(0, 0x54455854);          // "TEXT"
    // -2 is stored as FF FE; the same two bytes read without a sign give 0xFFFE.
    block.setInt16Value(4, -2);
    block.setUInt64Value(8, 0x0102030405060708ULL);
    EXPECT_EQ(block.StringValue(0, 4), "TEXT");
    EXPECT_EQ(block.bytes().mid(4, 2), QByteArray("\xFF\xFE", 2));
    EXPECT_EQ(block.Int16Value(4), -2);
    EXPECT_EQ(block.UInt16Value(4), 0xFFFE);
    EXPECT_EQ(block.bytes().mid(8, 8), QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
    // The switch moves no bytes. It only changes how they are read: 54 45 58 54 taken from the low
    // byte up gives 0x54584554.
    block.LittleEndian = true;
    EXPECT_EQ(block.UInt32Value(0), 0x54584554u);
}

TEST(MemoryBlock, AccessOutsideTheBlockTouchesNothing)
{
    const struct {
        const char* name;
        qint64 offset;
        // The width only sets the length of the string written; the two numbers take 8 and 4 bytes
        // in each row.
        int width;
    } cases[] = {
        {"last bytes too few", 14, 4}, {"negative", -1, 2}, {"past the end", 16, 1}, {"far away", 1LL << 40, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryBlock block(16);
        // A write that fits in part is dropped whole: at offset 14 the bytes 14 and 15 exist but
        // must stay zero.
        block.setUInt64Value(c.offset, ~0ULL);
        block.setUInt32Value(c.offset, ~0U);
        block.setStringValue(c.offset, QByteArray(c.width, 'x'));
        EXPECT_EQ(block.bytes(), QByteArray(16, '\0'));
        EXPECT_EQ(block.UInt32Value(c.offset), 0u);
    }
    EXPECT_TRUE(MemoryBlock(-1).isNil());
    EXPECT_TRUE(MemoryBlock().isNil());
}

TEST(MemoryBlock, ReportsEveryAccessOutsideTheBlock)
{
    const struct {
        const char* name;
        std::function<void(MemoryBlock&)> access;
    } outside[] = {
        {"read past the end", [](MemoryBlock& b) { EXPECT_EQ(b.UInt32Value(14), 0u); }},
        {"read at a negative offset", [](MemoryBlock& b) { EXPECT_EQ(b.Int16Value(-1), 0); }},
        {"byte at the end", [](MemoryBlock& b) { EXPECT_EQ(b.Byte(16), 0); }},
        {"read far away", [](MemoryBlock& b) { EXPECT_EQ(b.UInt64Value(1LL << 40), 0u); }},
        {"write past the end", [](MemoryBlock& b) { b.setUInt16Value(15, 0xFFFF); }},
        {"write bytes past the end", [](MemoryBlock& b) { b.setStringValue(12, "12345"); }},
        {"byte run past the end", [](MemoryBlock& b) { EXPECT_EQ(b.StringValue(12, 8), QByteArray(4, '\x07')); }},
        {"negative run", [](MemoryBlock& b) { EXPECT_EQ(b.StringValue(0, -1), QByteArray()); }},
        {"Pascal string longer than the block", [](MemoryBlock& b) { EXPECT_EQ(b.PString(11).size(), 4); }},
        {"Pascal string that does not fit", [](MemoryBlock& b) { b.setPString(10, "abcdefgh"); }},
    };
    for (const auto& c : outside) {
        SCOPED_TRACE(c.name);
        // The filler also serves as a length byte: the Pascal string at 11 claims 7 bytes, but
        // only the four at 12 to 15 exist, so it is cut to 4 and reported.
        MemoryBlock block = MemoryBlock::fromBytes(QByteArray(16, '\x07'));
        EXPECT_FALSE(block.outOfRange());
        c.access(block);
        EXPECT_TRUE(block.outOfRange());
        EXPECT_EQ(block.lastError(), ResultCodes::kParamErr);
        EXPECT_EQ(block.bytes(), QByteArray(16, '\x07'));
        // The latest access answers for itself; the fault stays until it is cleared.
        EXPECT_EQ(block.UInt16Value(0), 0x0707);
        EXPECT_EQ(block.lastError(), 0);
        EXPECT_TRUE(block.outOfRange());
        block.clearOutOfRange();
        EXPECT_FALSE(block.outOfRange());
    }

    MemoryBlock block(16);
    // Eight bytes from offset 8 end exactly at the last byte, 15, so this is still inside.
    block.setUInt64Value(8, 1);
    block.setPString(0, "abc");
    (void)block.StringValue(16, 0);           // nothing asked, nothing outside
    (void)block.PString(0);
    (void)block.Int64Value(8);
    EXPECT_FALSE(block.outOfRange());
    EXPECT_EQ(block.lastError(), 0);
    MemoryBlock nil;
    (void)nil.Byte(0);
    EXPECT_TRUE(nil.outOfRange());            // a nil block has no bytes at all
}

TEST(MemoryBlock, PascalStringsKeepTheirLengthByte)
{
    // With the length byte at 6, the 63 characters fill 7 to 69, and byte 70 shows that nothing
    // was written beyond them.
    MemoryBlock fsSpecBlock(71);
    fsSpecBlock.setPString(6, QByteArray(80, 'a'), 63);          // a Str63 holds 63 bytes
    EXPECT_EQ(fsSpecBlock.Byte(6), 63);
    EXPECT_EQ(fsSpecBlock.PString(6), QByteArray(63, 'a'));
    EXPECT_EQ(fsSpecBlock.Byte(70), 0);
    MemoryBlock small(4);
    // Only the limit argument shortens a string. Here the length byte and six characters need 7
    // bytes, the block has 4, and nothing is written.
    small.setPString(0, "abcdef");                           // does not fit: untouched
    EXPECT_EQ(small.bytes(), QByteArray(4, '\0'));
}
