/*
 * Checks a reader that walks through a byte array with a position and a failure state that sticks.
 * Reads in both byte orders, runs and length-prefixed strings advance the position; a read that
 * does not fit returns zero or nothing, leaves the position alone and makes later reads fail too.
 */
#include "formats/ByteReader.h"

#include "formats/ResultCodes.h"

#include <gtest/gtest.h>

#include <limits>

TEST(ByteReader, ReadsBigEndianIntegersOneAfterAnother)
{
    const QByteArray bytes("\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10\xFF\xFE\x80", 19);
    ByteReader in(bytes);
    EXPECT_EQ(in.u8(), 0x01);
    EXPECT_EQ(in.u16(), 0x0203);
    EXPECT_EQ(in.u24(), 0x040506u);
    EXPECT_EQ(in.u32(), 0x0708090Au);
    // 1 + 2 + 3 + 4 bytes have been read.
    EXPECT_EQ(in.position(), 10);
    EXPECT_EQ(in.readUnsigned(6), 0x0B0C0D0E0F10ULL);
    EXPECT_EQ(in.i16(), -2);
    EXPECT_EQ(in.i8(), -128);
    EXPECT_TRUE(in.atEnd());
    EXPECT_TRUE(in.ok());
    EXPECT_EQ(in.error(), 0);

    ByteReader wide(bytes);
    EXPECT_EQ(wide.u64(), 0x0102030405060708ULL);
    EXPECT_EQ(wide.i64(), 0x090A0B0C0D0E0F10LL);
}

TEST(ByteReader, ReadsLittleEndianWhenTold)
{
    const QByteArray bytes("\x01\x02\x03\x04\x05\x06\x07\x08", 8);
    ByteReader in(bytes, ByteOrder::LittleEndian);
    EXPECT_EQ(in.u16(), 0x0201);
    EXPECT_EQ(in.u32(), 0x06050403u);
    // Changing the order affects only later reads and does not move the position.
    in.setOrder(ByteOrder::BigEndian);
    EXPECT_EQ(in.u16(), 0x0708);
}

TEST(ByteReader, ByteRunsAndPascalStrings)
{
    // The literal is split because a hex escape takes in as many hex digits as follow: "\x03abc"
    // would be read as one number.
    const QByteArray bytes("\x03" "abcXY\x05" "ab", 9);
    ByteReader in(bytes);
    EXPECT_EQ(in.pascalString(), "abc");
    EXPECT_EQ(in.bytes(2), "XY");
    // A length byte claiming more than there is reads nothing and stays put.
    EXPECT_EQ(in.pascalString(), QByteArray());
    EXPECT_FALSE(in.ok());
    // 1 + 3 + 2 bytes were read before the failure, so the length byte 5 has not been consumed
    // either.
    EXPECT_EQ(in.position(), 6);
}

TEST(ByteReader, AReadPastTheEndIsReportedAndSticks)
{
    const struct {
        const char* name;
        qsizetype seekTo;
        int width;
    } cases[] = {
        {"one byte short", 2, 4}, {"at the end", 5, 1}, {"past the end", 6, 1},
        {"negative", -1, 1}, {"far away", std::numeric_limits<qsizetype>::max(), 8},
        {"no width", 0, 0}, {"too wide", 0, 9},
    };
    const QByteArray bytes("\x01\x02\x03\x04\x05", 5);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ByteReader in(bytes);
        // The failure may come from the seek or from the width, which must be 1 to 8. Seeking to
        // 5, the very end, leaves it to the read to fail.
        EXPECT_EQ(in.seek(c.seekTo).readUnsigned(c.width), 0u);
        EXPECT_FALSE(in.ok());
        EXPECT_EQ(in.error(), ResultCodes::kDamagedFork);
        // Once failed, everything fails, even what would fit.
        EXPECT_EQ(in.seek(0).u8(), 0);
        EXPECT_TRUE(in.view(0).isNull());
        EXPECT_FALSE(in.has(0));
    }
}

TEST(ByteReader, CountsAreComparedWithoutOverflow)
{
    const QByteArray bytes(16, 'x');
    ByteReader in(bytes);
    // From position 8, adding the largest count to the position would overflow; the count has to
    // be compared with the bytes that remain.
    in.skip(8);
    EXPECT_FALSE(in.has(std::numeric_limits<qsizetype>::max()));
    EXPECT_FALSE(in.has(-1));
    EXPECT_TRUE(in.view(std::numeric_limits<qsizetype>::max()).isEmpty());
    EXPECT_FALSE(in.ok());
    ByteReader back(bytes);
    back.skip(-4);
    EXPECT_FALSE(back.ok());
    EXPECT_EQ(back.position(), 0);
}

TEST(ByteReader, KeepsTheFirstFailureCode)
{
    const QByteArray bytes(2, '\0');
    ByteReader in(bytes);
    // The read that follows wants four bytes where there are two and fails as well, but must not
    // replace the code set here.
    in.fail(ResultCodes::kBadResourceMap);
    (void)in.u32();
    EXPECT_EQ(in.error(), ResultCodes::kBadResourceMap);
}
