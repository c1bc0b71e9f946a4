/*
 * Lets Python pack 'vers' records and compares what VersRecord::decode reads from them with fields
 * written out by hand, so the packing does not rest on the code under test. The script prints one
 * hex line per record. Lines and cases are matched by position, so a record added to the script
 * needs a case at the same place and a new line count.
 */
#include "formats/VersRecord.h"

#include "formats/ResultCodes.h"
#include "support/Fixtures.h"

#include <gtest/gtest.h>

namespace {

// 'vers' records as python3 packs them: struct for the fields, Python's own mac_roman codec
// for the texts, and a cut at the given length (None: whole) or padding after them.
const char* const kVersWriter = R"(
import struct, sys
def vers(major, minor, stage, pre, region, short, long, cut=None, pad=b''):
    s, l = short.encode('mac_roman'), long.encode('mac_roman')
    b = struct.pack('>BBBBh', major, minor, stage, pre, region) + bytes([len(s)]) + s + bytes([len(l)]) + l + pad
    return b if cut is None else b[:cut]
records = [
    vers(0x01, 0x23, 0x80, 0, 3, '1.2.3', 'Tool 1.2.3, \u00a9 2003 Ostrel'),
    vers(0x10, 0x00, 0x60, 2, -1, '10.0b2', 'Caf\u00e9 \u2122 \u2020 \u03c0', pad=b'\0\0\0'),
    vers(0x02, 0x00, 0x20, 1, 0, '', ''),
    vers(0x01, 0x23, 0x80, 0, 3, '1.2.3', 'Tool 1.2.3', cut=5),
    vers(0x01, 0x23, 0x80, 0, 3, '1.2.3', 'Tool 1.2.3', cut=10),
    vers(0x01, 0x23, 0x80, 0, 3, '1.2.3', 'Tool 1.2.3', cut=17),
]
for r in records:
    sys.stdout.write(r.hex() + '\n')
)";

TEST(VersRecord, ReadsWhatPythonPacksAndNothingOfACutRecord)
{
    if (!Fixtures::hasTool("python3"))
        GTEST_SKIP() << "python3 is not installed";
    const Fixtures::ToolResult made = Fixtures::runTool("python3", {"-c", kVersWriter});
    ASSERT_EQ(made.exitCode, 0) << made.err.constData();
    const QList<QByteArray> lines = made.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 6);

    VersRecord::Fields released;
    released.major = 0x01;
    released.minor = 0x23;
    released.stage = 0x80;
    released.regionCode = 3;
    released.shortVersion = "1.2.3";
    released.longVersion = QString::fromUtf8("Tool 1.2.3, \xC2\xA9 2003 Ostrel");
    VersRecord::Fields beta;
    // The fields keep the packed bytes: major is 0x10 where the text says 10.0. Members not set
    // here rely on defaults equal to the zeros packed for them.
    beta.major = 0x10;
    beta.stage = 0x60;
    beta.prerelease = 2;
    beta.regionCode = -1;
    beta.shortVersion = "10.0b2";
    beta.longVersion = QString::fromUtf8("Caf\xC3\xA9 \xE2\x84\xA2 \xE2\x80\xA0 \xCF\x80");
    VersRecord::Fields blank;
    blank.major = 0x02;
    blank.stage = 0x20;
    blank.prerelease = 1;

    // The fixed fields take 6 bytes and a length byte stands before either text. The cut at 10
    // leaves 3 of the 5 characters of "1.2.3", the cut at 17 leaves 4 of the 10 of the long text.
    const struct {
        const char* name;
        int code;
        VersRecord::Fields fields;
    } cases[] = {
        {"released, Mac Roman copyright sign", 0, released},
        {"padding after the texts, high Mac Roman characters", 0, beta},
        {"both texts empty", 0, blank},
        {"cut inside the fixed fields", ResultCodes::kDamagedFork, {}},
        {"cut inside the short text", ResultCodes::kDamagedFork, {}},
        {"cut inside the long text", ResultCodes::kDamagedFork, {}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        VersRecord::Fields read;
        // The leftover value shows that a failed decode resets the fields instead of leaving them
        // as they were.
        read.shortVersion = "stale";
        EXPECT_EQ(VersRecord::decode(QByteArray::fromHex(lines[qsizetype(i)]), read), cases[i].code);
        EXPECT_EQ(read, cases[i].fields) << read.longVersion.toStdString();
    }
}

}
