#include "platform/MemoryBlock.h"

#include <gtest/gtest.h>

TEST(MemoryBlock, IsZeroFilledAndBigEndian)
{
    MemoryBlock block(16);
    ASSERT_FALSE(block.isNil());
    EXPECT_EQ(block.bytes(), QByteArray(16, '\0'));
    block.setUInt32Value(0, 0x54455854);          // "TEXT"
    block.setInt16Value(4, -2);
    block.setUInt64Value(8, 0x0102030405060708ULL);
    EXPECT_EQ(block.StringValue(0, 4), "TEXT");
    EXPECT_EQ(block.bytes().mid(4, 2), QByteArray("\xFF\xFE", 2));
    EXPECT_EQ(block.Int16Value(4), -2);
    EXPECT_EQ(block.UInt16Value(4), 0xFFFE);
    EXPECT_EQ(block.bytes().mid(8, 8), QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
    block.LittleEndian = true;
    EXPECT_EQ(block.UInt32Value(0), 0x54584554u);
}

TEST(MemoryBlock, AccessOutsideTheBlockTouchesNothing)
{
    const struct {
        const char* name;
        qint64 offset;
        int width;
    } cases[] = {
        {"last bytes too few", 14, 4}, {"negative", -1, 2}, {"past the end", 16, 1}, {"far away", 1LL << 40, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryBlock block(16);
        block.setUInt64Value(c.offset, ~0ULL);
        block.setUInt32Value(c.offset, ~0U);
        block.setStringValue(c.offset, QByteArray(c.width, 'x'));
        EXPECT_EQ(block.bytes(), QByteArray(16, '\0'));
        EXPECT_EQ(block.UInt32Value(c.offset), 0u);
    }
    EXPECT_TRUE(MemoryBlock(-1).isNil());
    EXPECT_TRUE(MemoryBlock().isNil());
}

TEST(MemoryBlock, PascalStringsKeepTheirLengthByte)
{
    MemoryBlock fsSpecBlock(71);
    fsSpecBlock.setPString(6, QByteArray(80, 'a'), 63);          // a Str63 holds 63 bytes
    EXPECT_EQ(fsSpecBlock.Byte(6), 63);
    EXPECT_EQ(fsSpecBlock.PString(6), QByteArray(63, 'a'));
    EXPECT_EQ(fsSpecBlock.Byte(70), 0);
    MemoryBlock small(4);
    small.setPString(0, "abcdef");                           // does not fit: untouched
    EXPECT_EQ(small.bytes(), QByteArray(4, '\0'));
}
