/*
 * Checks the pnot record in its 12-byte short and 34-byte long form, in both directions. Encoding
 * is compared with bytes that python3 packs on its own, so a layout mistake shared by encoder and
 * decoder cannot hide; decoding is then tested on encoded records, whole and cut. The date is an
 * unsigned 32-bit count of seconds since 1904.
 */
#include "formats/PnotRecord.h"

#include "formats/ResultCodes.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

// Both records of one date as python3's struct packs the layout, in hex, one a line.
const char* const kPnotWriter = R"(
import struct, sys
d = int(sys.argv[1])
short = struct.pack('>IH4sh', d, 0, b'PICT', 11111)
long = short + struct.pack('>HI8sh6x', 1, d, b'PrevPICT', 11112)
sys.stdout.write(short.hex() + '\n' + long.hex() + '\n')
)";

TEST(PnotRecord, BothFormsAreTheBytesPythonPacks)
{
    if (!Fixtures::hasTool("python3"))
        GTEST_SKIP() << "python3 is not installed";
    // The top bit is set, so a date treated as signed would turn negative, which python's unsigned
    // field refuses.
    const std::uint32_t date = 0xD1234567;
    const Fixtures::ToolResult made = Fixtures::runTool("python3", {"-c", kPnotWriter, QString::number(date)});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    // Trimming removes the final newline, which would otherwise add an empty third line.
    const QList<QByteArray> lines = made.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(PnotRecord::encode(PnotRecord::Form::Short, date).toHex(), lines[0]);
    EXPECT_EQ(PnotRecord::encode(PnotRecord::Form::Long, date).toHex(), lines[1]);
    EXPECT_EQ(PnotRecord::zeros(PnotRecord::Form::Long), QByteArray(34, '\0'));
    EXPECT_EQ(PnotRecord::zeros(PnotRecord::Form::Short), QByteArray(12, '\0'));
}

// The 32-bit count runs out on 6 February 2040 06:28:16 (seconds since 1904) and starts again.
TEST(PnotRecord, DateCountWrapsPast2040)
{
    // Seconds are taken modulo 2^32: 4294967296 + 86400 gives 86400, and -1 wraps back to
    // 0xFFFFFFFF.
    const struct {
        qint64 seconds;
        std::uint32_t count;
    } cases[] = {
        {0, 0},
        {3'786'825'600, 3'786'825'600u},     // 2024-01-01
        {4'294'967'295, 0xFFFFFFFFu},        // the last second the count holds
        {4'294'967'296, 0},                  // 2040-02-06 06:28:16
        {4'294'967'296 + 86'400, 86'400},
        {-1, 0xFFFFFFFFu},                   // before 1904
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(PnotRecord::dateCount(c.seconds), c.count);
    }
}

TEST(PnotRecord, ReadsBothFormsAndRefusesACutHead)
{
    const std::uint32_t date = 0x80000001;
    PnotRecord::Fields out;
    ASSERT_EQ(PnotRecord::decode(PnotRecord::encode(PnotRecord::Form::Long, date), out), 0);
    EXPECT_EQ(out.modified, date);
    EXPECT_EQ(out.type, "PICT");
    EXPECT_EQ(out.smallId, PnotRecord::kSmallId);
    EXPECT_TRUE(out.hasBig);
    EXPECT_EQ(out.bigVersion, 1);
    EXPECT_EQ(out.bigModified, date);
    EXPECT_EQ(out.bigType, "PrevPICT");
    EXPECT_EQ(out.bigId, PnotRecord::kBigId);

    // The same object is decoded into again, so the big fields of the long record must be reset,
    // not left over.
    ASSERT_EQ(PnotRecord::decode(PnotRecord::encode(PnotRecord::Form::Short, date), out), 0);
    EXPECT_EQ(out.smallId, PnotRecord::kSmallId);
    EXPECT_FALSE(out.hasBig);
    EXPECT_EQ(out.bigId, 0);

    // A long record cut inside its second part reads as the short one it begins with.
    ASSERT_EQ(PnotRecord::decode(PnotRecord::encode(PnotRecord::Form::Long, date).first(30), out), 0);
    EXPECT_FALSE(out.hasBig);

    // Eleven bytes are one short of the short form. The 7 set here must vanish, because a failed
    // decode returns every field to its default.
    out.smallId = 7;
    EXPECT_EQ(PnotRecord::decode(PnotRecord::encode(PnotRecord::Form::Short, date).first(11), out),
              ResultCodes::kDamagedFork);
    EXPECT_EQ(out, PnotRecord::Fields());
}

}
