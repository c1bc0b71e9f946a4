/*
 * Pins down the bytes a ByteWriter leaves in the QByteArray it was given: chained appends,
 * big-endian unless told otherwise, length-prefixed strings cut to a capacity, and patches in
 * place. Each test reads the caller's own array, which the writer changes directly. A patch that
 * does not fit must leave that array untouched and turn ok() false.
 */
#include "formats/ByteWriter.h"

#include <gtest/gtest.h>

TEST(ByteWriter, AppendsBigEndianIntegersBytesAndPascalStrings)
{
    QByteArray out;
    ByteWriter writer(out);
    writer.u8(0x01).u16(0x0203).u24(0x040506).u32(0x0708090A).i16(-2).bytes("ab").zeros(2).pascalString("xyz");
    EXPECT_EQ(out, QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\xFF\xFE" "ab\0\0\x03xyz", 20));
    EXPECT_EQ(writer.size(), 20);
    EXPECT_TRUE(writer.ok());
    // Emptying the array under the writer shows that an append goes to the array's current end,
    // not to a remembered position.
    out.clear();
    writer.u64(0x0102030405060708ULL);
    EXPECT_EQ(out, QByteArray("\x01\x02\x03\x04\x05\x06\x07\x08", 8));
}

TEST(ByteWriter, WritesLittleEndianWhenTold)
{
    QByteArray out;
    ByteWriter(out, ByteOrder::LittleEndian).u16(0x0102).u32(0x03040506);
    EXPECT_EQ(out, QByteArray("\x02\x01\x06\x05\x04\x03", 6));
    EXPECT_EQ(ByteWriter::encodeUnsigned(2, 0xABCD), QByteArray("\xAB\xCD", 2));
    EXPECT_EQ(ByteWriter::encodeUnsigned(3, 0x123456, ByteOrder::LittleEndian), QByteArray("\x56\x34\x12", 3));
}

TEST(ByteWriter, PascalStringsAreCutToTheirCapacity)
{
    QByteArray out;
    ByteWriter(out).pascalString(QByteArray(300, 'a')).pascalString("abcdef", 3).pascalString("abc", -1);
    // 300 is cut to 255, 6 to 3, and a capacity of -1 leaves only a zero length byte.
    EXPECT_EQ(out.size(), 1 + 255 + 1 + 3 + 1);
    EXPECT_EQ(quint8(out[0]), 255);
    EXPECT_EQ(out.mid(256, 4), QByteArray("\x03" "abc"));
    EXPECT_EQ(out.back(), '\0');
}

TEST(ByteWriter, PatchesOnlyInsideTheBytes)
{
    QByteArray out(8, '\0');
    ByteWriter writer(out);
    EXPECT_TRUE(writer.patchU16(0, 0x0102));
    EXPECT_TRUE(writer.patchU32(4, 0x03040506));
    EXPECT_TRUE(writer.patchBytes(2, "xy"));
    EXPECT_EQ(out, QByteArray("\x01\x02xy\x03\x04\x05\x06", 8));
    EXPECT_TRUE(writer.ok());
    const QByteArray before = out;
    // Offset 5 plus 4 bytes ends at 9, one past the 8 there.
    EXPECT_FALSE(writer.patchU32(5, 0xFFFFFFFF));
    EXPECT_FALSE(writer.patchU16(-1, 0xFFFF));
    EXPECT_FALSE(writer.patchBytes(8, "z"));
    EXPECT_FALSE(writer.patchU64(1, ~0ULL));
    EXPECT_FALSE(writer.patchUnsigned(0, 9, 0));
    EXPECT_EQ(out, before);
    EXPECT_FALSE(writer.ok());
}
