/*
 * Checks that a CatalogRecord is a 144-byte big-endian image of a file's catalogue data: what the
 * setters store shows up in bytes(), the getters give it back, and decode() takes over a record
 * that came as bytes. The layout is read through a separate big-endian helper, so a setter and a
 * getter that agree on a wrong place still fail. Date limits and short input have tests of their
 * own.
 */
#include "formats/CatalogRecord.h"

#include "formats/ResultCodes.h"

#include <gtest/gtest.h>

namespace {

// The record's bytes as a reader of the published FSCatalogInfo layout sees them.
quint64 bigEndianAt(const QByteArray& bytes, int at, int width)
{
    quint64 value = 0;
    // The quint8 cast keeps a byte such as 0x9C from becoming a negative number where char is
    // signed, which would set all the bits above it. FF 9C gives 0xFF9C.
    for (int i = 0; i < width; ++i)
        value = (value << 8) | quint8(bytes[at + i]);
    return value;
}

}

TEST(CatalogRecord, IsOneHundredFortyFourZeroBytes)
{
    const CatalogRecord record;
    EXPECT_EQ(record.bytes(), QByteArray(CatalogRecord::kSize, '\0'));
    EXPECT_EQ(CatalogRecord::kSize, 144);
    EXPECT_EQ(CatalogRecord::kAllDates, CatalogRecord::kCreateDate | CatalogRecord::kContentMod
                  | CatalogRecord::kAttrMod | CatalogRecord::kAccessDate | CatalogRecord::kBackupDate);
}

TEST(CatalogRecord, FieldsSitWhereTheFileManagerPutsThem)
{
    CatalogRecord record;
    record.setNodeFlags(CatalogRecord::kNodeIsDirectory | CatalogRecord::kNodeLocked);
    record.setVolume(-100);
    record.setParentDirID(0x01020304);
    record.setNodeID(0x05060708);
    record.setPermissions(501, 20, 0100644);
    record.setFinderInfo("TEXTttxt");
    record.setFinderFlags(0x4000);
    record.setExtFinderInfo(QByteArray(20, 'e'));
    record.setDataSizes(0x1122334455667788ULL, 4096);
    record.setRsrcSizes(300, 512);
    record.setValence(7);
    const QByteArray& bytes = record.bytes();
    ASSERT_EQ(bytes.size(), 144);
    EXPECT_EQ(bigEndianAt(bytes, 0, 2), 0x0011u);
    // -100 is stored as its 16-bit two's complement: 0x10000 - 100 = 0xFF9C.
    EXPECT_EQ(bigEndianAt(bytes, 2, 2), 0xFF9Cu);
    EXPECT_EQ(bigEndianAt(bytes, 4, 4), 0x01020304u);
    EXPECT_EQ(bigEndianAt(bytes, 8, 4), 0x05060708u);
    EXPECT_EQ(bigEndianAt(bytes, 56, 4), 501u);
    EXPECT_EQ(bigEndianAt(bytes, 60, 4), 20u);
    EXPECT_EQ(bigEndianAt(bytes, 66, 2), 0100644u);
    EXPECT_EQ(bytes.mid(72, 8), "TEXTttxt");
    EXPECT_EQ(bigEndianAt(bytes, 80, 2), 0x4000u);
    EXPECT_EQ(bytes.mid(82, 6), QByteArray(6, '\0'));
    EXPECT_EQ(bytes.mid(88, 16), QByteArray(16, 'e'));         // cut to its 16 bytes
    EXPECT_EQ(bigEndianAt(bytes, 104, 8), 0x1122334455667788ULL);
    EXPECT_EQ(bigEndianAt(bytes, 112, 8), 4096u);
    EXPECT_EQ(bigEndianAt(bytes, 120, 8), 300u);
    EXPECT_EQ(bigEndianAt(bytes, 128, 8), 512u);
    EXPECT_EQ(bigEndianAt(bytes, 136, 4), 7u);

    EXPECT_EQ(record.volume(), -100);
    // These 16 bytes start at 72, so the flags found at 80 above come back as bytes 8 and 9.
    EXPECT_EQ(record.finderInfo(), QByteArray("TEXTttxt\x40\0\0\0\0\0\0\0", 16));
    EXPECT_EQ(record.mode(), 0100644);
    EXPECT_EQ(record.dataLogicalSize(), 0x1122334455667788ULL);
    EXPECT_EQ(record.valence(), 7u);
}

TEST(CatalogRecord, DatesAreUtcDateTimesInWholeSeconds)
{
    CatalogRecord record;
    const std::int64_t seconds = (std::int64_t(0x1234) << 32) | 0x56789ABC;
    record.setDateAt(CatalogRecord::kContentModAt, seconds);
    // The seconds fill 48 bits, 0x1234 high and 0x56789ABC low; the last two bytes of the field
    // hold the fraction.
    EXPECT_EQ(record.bytes().mid(24, 8), QByteArray("\x12\x34\x56\x78\x9A\xBC\0\0", 8));
    EXPECT_EQ(record.dateAt(CatalogRecord::kContentModAt), seconds);
    EXPECT_EQ(record.dateAt(CatalogRecord::kCreateDateAt), 0);          // never set stays 0

    // A fraction read in is dropped; out of range the seconds stop at the layout's limits.
    QByteArray withFraction = record.bytes();
    // The field starts at 24, so byte 30 is the first of its fraction.
    withFraction[30] = '\x7F';
    CatalogRecord read;
    ASSERT_EQ(CatalogRecord::decode(withFraction, read), 0);
    EXPECT_EQ(read.dateAt(CatalogRecord::kContentModAt), seconds);
    record.setDateAt(CatalogRecord::kBackupDateAt, -5);
    EXPECT_EQ(record.dateAt(CatalogRecord::kBackupDateAt), 0);
    // 2^50 needs more than the 48 bits there are.
    record.setDateAt(CatalogRecord::kBackupDateAt, std::int64_t(1) << 50);
    EXPECT_EQ(record.dateAt(CatalogRecord::kBackupDateAt), CatalogRecord::kMaxDate);
    EXPECT_EQ(record.bytes().mid(54, 2), QByteArray(2, '\0'));
}

TEST(CatalogRecord, DecodesAWholeRecordAndRefusesAShortOne)
{
    CatalogRecord written;
    written.setNodeID(42);
    CatalogRecord read;
    ASSERT_EQ(CatalogRecord::decode(written.bytes() + "tail", read), 0);   // bytes after it are no part of it
    EXPECT_EQ(read, written);
    // A value left over from before shows that a refused decode resets its target.
    read.setNodeID(7);
    EXPECT_EQ(CatalogRecord::decode(written.bytes().left(143), read), ResultCodes::kDamagedFork);
    EXPECT_EQ(read, CatalogRecord());
}
