/*
 * Checks how numbers and memory blocks are written as hex and binary text. The fixed-width
 * functions fill up with zeros, while a block of one, two or four bytes is read as one number and
 * written without leading zeros. The whole-block form of the binary text writes the bytes one
 * after the other instead.
 */
#include "foundation/binaryTools.h"

#include <gtest/gtest.h>

namespace {

// A negative value appears as its 32-bit pattern, so -1 fills all eight digits with F.
TEST(binaryTools, FixedWidthHex)
{
    EXPECT_EQ(binaryTools::superhexLong(255), QStringLiteral("000000FF"));
    EXPECT_EQ(binaryTools::superhexLong(0), QStringLiteral("00000000"));
    EXPECT_EQ(binaryTools::superhexLong(-1), QStringLiteral("FFFFFFFF"));
    EXPECT_EQ(binaryTools::superhexbyte(10), QStringLiteral("0A"));
    EXPECT_EQ(binaryTools::superhexbyte(255), QStringLiteral("FF"));
    EXPECT_EQ(binaryTools::superhexbyte(0), QStringLiteral("00"));
}

TEST(binaryTools, BlocksByTheirSize)
{
    // FF FE read signed is -2, which is widened to 32 bits and gives FFFFFFFE. A single byte is
    // not widened: F0 stays F0 although the read is signed. 01 02 in little-endian order is
    // 0x0201, written as 201. Other sizes give empty text.
    const struct {
        const char* name;
        QByteArray bytes;
        bool unsignedRead;
        bool littleEndian;
        const char* hex;
        const char* bin;
    } cases[] = {
        {"one byte", QByteArray("\xF0", 1), false, false, "F0", "11110000"},
        {"two bytes unsigned", QByteArray("\xFF\xFE", 2), true, false, "FFFE", "1111111111111110"},
        {"two bytes signed", QByteArray("\xFF\xFE", 2), false, false, "FFFFFFFE",
         "11111111111111111111111111111110"},
        {"two bytes little-endian", QByteArray("\x01\x02", 2), true, true, "201", "1000000001"},
        {"four bytes unsigned, sign bit set", QByteArray("\x80\x00\x00\x01", 4), true, false, "80000001",
         "10000000000000000000000000000001"},
        {"four bytes signed", QByteArray("\x00\x00\x01\x00", 4), false, false, "100", "100000000"},
        {"three bytes", QByteArray("\x01\x02\x03", 3), true, false, "", ""},
        {"no bytes", QByteArray(), true, false, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MemoryBlock block = MemoryBlock::fromBytes(c.bytes);
        block.LittleEndian = c.littleEndian;
        EXPECT_EQ(binaryTools::superhex(block, false, c.unsignedRead), QString::fromLatin1(c.hex));
        // The second argument must make no difference to the hex text of these blocks.
        EXPECT_EQ(binaryTools::superhex(block, true, c.unsignedRead), QString::fromLatin1(c.hex));
        EXPECT_EQ(binaryTools::superbin(block, false, c.unsignedRead), QString::fromLatin1(c.bin));
    }
    // A block made without a size gives a hyphen, unlike the block of no bytes in the table, which
    // gives empty text.
    EXPECT_EQ(binaryTools::superhex(MemoryBlock(), false, true), QStringLiteral("-"));
    EXPECT_EQ(binaryTools::superbin(MemoryBlock(), true, true), QStringLiteral("-"));
}

// Eight digits per byte in stored order, leading zeros included, so three bytes work here too.
TEST(binaryTools, WholeBlockBinaryShowsEveryByte)
{
    EXPECT_EQ(binaryTools::superbin(MemoryBlock::fromBytes(QByteArray("\x05\xFF", 2)), true, true),
              QStringLiteral("0000010111111111"));
    EXPECT_EQ(binaryTools::superbin(MemoryBlock::fromBytes(QByteArray("\x01\x80\x00", 3)), true, false),
              QStringLiteral("000000011000000000000000"));
    EXPECT_EQ(binaryTools::superbin(MemoryBlock(0), true, true), QStringLiteral("0"));
}

}
