/*
 * Checks StyledTextRuns::decode and encode against bytes packed by Python, then against each
 * other, then on damaged input. threeRuns() holds the same runs as the Python literal, so one
 * expected value serves all the tests. Decoding into an object already in use must replace what it
 * held.
 */
#include "formats/StyledTextRuns.h"

#include "formats/ResultCodes.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

using Run = StyledTextRuns::Run;

// Style runs packed by python3's struct, so the layout is not our own reading of it.
QByteArray packRuns(const QString& runsLiteral)
{
    // '>' packs big-endian without alignment: a two-byte count, then 4 + 2 + 2 + 2 + 1 + 1 + 2 + 6
    // = 20 bytes a run. The 0 after the face is a fill byte that the Run initialisers leave out.
    const QString program = QStringLiteral(
        "import struct,sys\n"
        "runs=%1\n"
        "out=struct.pack('>H',len(runs))\n"
        "for start,height,ascent,font,face,size,rgb in runs:\n"
        "    out+=struct.pack('>IhhhBBh3H',start,height,ascent,font,face,0,size,*rgb)\n"
        "sys.stdout.buffer.write(out)\n").arg(runsLiteral);
    const Fixtures::ToolResult result = Fixtures::runTool("python3", {"-c", program});
    EXPECT_EQ(result.exitCode, 0) << result.err.constData();
    return result.out;
}

StyledTextRuns threeRuns()
{
    StyledTextRuns runs;
    runs.append(Run{0, 12, 10, 3, 0, 9, 0, 0, 0});
    runs.append(Run{5, 16, 13, 21, StyledTextRuns::kBold, 14, 0xFFFF, 0, 0});
    runs.append(Run{14, 12, 10, 4, StyledTextRuns::kItalic | StyledTextRuns::kUnderline, 0, 0, 0, 0x8000});
    return runs;
}

}

TEST(StyledTextRuns, ReadsTheRunsTextEditWrites)
{
    const QByteArray bytes = packRuns("[(0,12,10,3,0,9,(0,0,0)),(5,16,13,21,1,14,(0xFFFF,0,0)),"
                                      "(14,12,10,4,6,0,(0,0,0x8000))]");
    ASSERT_EQ(bytes.size(), 2 + 3 * StyledTextRuns::kRunSize);
    StyledTextRuns runs;
    ASSERT_EQ(StyledTextRuns::decode(bytes, runs), 0);
    EXPECT_EQ(runs, threeRuns());
    EXPECT_EQ(runs.encode(), bytes);
}

TEST(StyledTextRuns, RoundTripsAndReadsNoRunsAsNoStyle)
{
    const StyledTextRuns original = threeRuns();
    StyledTextRuns read;
    ASSERT_EQ(StyledTextRuns::decode(original.encode(), read), 0);
    EXPECT_EQ(read, original);
    // Two zero bytes are a count of 0; read still holds three runs here, and they must go.
    ASSERT_EQ(StyledTextRuns::decode(QByteArray(2, '\0'), read), 0);
    EXPECT_TRUE(read.runs().isEmpty());
    // Bytes after the last run are no part of it.
    ASSERT_EQ(StyledTextRuns::decode(original.encode() + "pad", read), 0);
    EXPECT_EQ(read, original);
}

TEST(StyledTextRuns, DamageKeepsTheRunsThatWereThereWhole)
{
    const QByteArray good = threeRuns().encode();
    StyledTextRuns read;
    // One byte short, the third run is dropped and the two whole ones stay, although damage is
    // reported.
    EXPECT_EQ(StyledTextRuns::decode(good.left(good.size() - 1), read), ResultCodes::kDamagedFork);
    EXPECT_EQ(read.runs(), threeRuns().runs().first(2));

    QByteArray backwards = good;
    // Byte 2 + 2 * 20 + 3 = 45 is the low byte of the third start, turning 14 into 1, below the
    // second run's 5. Runs out of order are reported, yet all three are kept.
    backwards[2 + 2 * StyledTextRuns::kRunSize + 3] = '\x01';     // the third run starts at 1
    EXPECT_EQ(StyledTextRuns::decode(backwards, read), ResultCodes::kDamagedFork);
    ASSERT_EQ(read.runs().size(), 3);
    EXPECT_EQ(read.runs()[2].start, 1u);

    EXPECT_EQ(StyledTextRuns::decode(QByteArray(1, '\0'), read), ResultCodes::kDamagedFork);
    EXPECT_TRUE(read.runs().isEmpty());
}
