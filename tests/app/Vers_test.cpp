/*
 * Builds Vers objects from hand-made byte records and from the program's own record, and compares
 * the public fields with expected texts and numbers. The first table pins the byte layout: two
 * version bytes, the stage, the pre-release level, a two-byte region, then two texts that each
 * start with a length byte.
 */
#include "app/Vers.h"

#include "BuildInfo.h"

#include <gtest/gtest.h>

TEST(Vers, ReadsTheFieldsOfARecord)
{
    // Fullversnum is the first byte times 100 plus the second byte as a plain number: 02 10 gives
    // 2 * 100 + 16 = 216, and 01 21 gives 100 + 33 = 133. The region is signed, so ffff gives -1.
    // A text cut off by the end of the record keeps what is there: length 9 with three bytes left
    // gives 1.0.
    const struct {
        const char* name;
        QByteArray record;
        const char* maj;
        const char* min;
        const char* stage;
        const char* prerelease;
        int region;
        const char* shortText;
        const char* longText;
        int full;
    } cases[] = {
        {"release", QByteArray::fromHex("02108000000305") + "2.1.0" + "\x0e" + "Pendrimory 2.1", "0.2", "1.0",
         "Released", "0", 3, "2.1.0", "Pendrimory 2.1", 216},
        {"beta pre-release 1", QByteArray::fromHex("0121600100000000"), "0.1", "2.1", "Beta", "1", 0, "", "", 133},
        {"unknown stage", QByteArray::fromHex("21005000ffff00"), "2.1", "0.0", "", "0", -1, "", "", 3300},
        {"empty short text puts the long one at 7", QByteArray::fromHex("010040ff00000002") + "ab", "0.1",
         "0.0", "Alpha", "255", 0, "", "ab", 100},
        {"not decimal nibbles", QByteArray::fromHex("1a"), "1.10", "0.0", "", "0", 0, "", "", 2600},
        {"missing record", {}, "0.0", "0.0", "", "0", 0, "", "", 0},
        {"text longer than the record", QByteArray::fromHex("010020000000") + "\x09" "1.0", "0.1", "0.0",
         "Development", "0", 0, "1.0", "", 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Vers v(1, c.record);
        EXPECT_EQ(v.versID, 1);
        EXPECT_EQ(v.majRevLevel, QString::fromLatin1(c.maj));
        EXPECT_EQ(v.minRevLevel, QString::fromLatin1(c.min));
        EXPECT_EQ(v.DevStage, QString::fromLatin1(c.stage));
        EXPECT_EQ(v.PrereleaseVersionLevel, QString::fromLatin1(c.prerelease));
        EXPECT_EQ(v.RegionCode, c.region);
        EXPECT_EQ(v.VersionNumber, QString::fromLatin1(c.shortText));
        EXPECT_EQ(v.VersionMessage, QString::fromLatin1(c.longText));
        EXPECT_EQ(v.Fullversnum, c.full);
    }
}

TEST(Vers, OwnRecordIsAReleaseOfThisBuild)
{
    for (int id : {1, 2}) {
        SCOPED_TRACE(id);
        const Vers v(id);
        EXPECT_EQ(v.versID, id);
        EXPECT_EQ(v.DevStage, QStringLiteral("Released"));
        EXPECT_EQ(v.PrereleaseVersionLevel, QStringLiteral("0"));
        EXPECT_EQ(v.RegionCode, 0);
        EXPECT_EQ(v.VersionNumber, QString::fromLatin1(BuildInfo::kVersion));
        EXPECT_EQ(v.VersionMessage, QStringLiteral("Pendrimory ") + QString::fromLatin1(BuildInfo::kVersion));
        EXPECT_EQ(v.Fullversnum, BuildInfo::kVersionMajor * 100 + BuildInfo::kVersionMinor * 16 +
                                     BuildInfo::kVersionPatch);
    }
    // For these ids even the pre-release level stays empty, whereas an empty record passed in
    // gives 0.
    for (int id : {0, 3}) {
        SCOPED_TRACE(id);
        const Vers v(id);
        EXPECT_EQ(v.versID, id);
        EXPECT_EQ(v.RegionCode, 0);
        EXPECT_TRUE(v.VersionNumber.isEmpty());
        EXPECT_TRUE(v.PrereleaseVersionLevel.isEmpty());
    }
}

TEST(Vers, BCDToStringShowsBothNibbles)
{
    // Each nibble is printed as a decimal number, so 1A gives 1.10; bits above the low byte are
    // dropped, so 121 reads like 21.
    const struct {
        int value;
        const char* text;
    } cases[] = {{0x21, "2.1"}, {0x02, "0.2"}, {0x10, "1.0"}, {0x1A, "1.10"}, {0x121, "2.1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Vers::BCDToString(c.value), QString::fromLatin1(c.text));
    }
}
