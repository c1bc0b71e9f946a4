/*
 * Checks the dots per inch that TiffResolution::read works out from tags 282 and 283 and the unit
 * in tag 296. TiffBuilder makes the files and a TiffIptc::Fetch callback serves their bytes, which
 * lets the first test add up how much was asked for. The second test damages a good file and wants
 * kDamagedFork with both values at 0.
 */
#include "formats/TiffResolution.h"

#include "formats/ResultCodes.h"
#include "formats/support/TiffBuilder.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

constexpr std::uint32_t kPastTheHead = 300000;   // a directory written after the pixels

}

// The resolution of the first directory in either byte order and unit, read from the few
// regions it needs even when the directory lies far into the file.
TEST(TiffResolution, ReadsTheFirstDirectoryWhereverItLies)
{
    // The entries come from a function because their bytes depend on the byte order of the
    // builder, which is made per case. The result is cut, not rounded: 11811 / 100 per centimetre
    // times 2.54 is 299.9994 and gives 299. A zero denominator in one direction takes away both
    // values.
    const struct {
        const char* name;
        bool little;
        std::uint32_t directoryAt;
        std::function<QList<TiffBuilder::Entry>(const TiffBuilder&)> entries;
        int horizontal, vertical;
    } cases[] = {
        {"300 dpi, Motorola, at the file's end", false, kPastTheHead,
         [](const TiffBuilder& b) { return QList{b.rational(282, 300, 1), b.rational(283, 300, 1), b.shorts(296, {2})}; },
         300, 300},
        {"inches by default, Intel", true, 8,
         [](const TiffBuilder& b) { return QList{b.rational(282, 600, 2), b.rational(283, 150, 1)}; }, 300, 150},
        {"dots per centimetre", true, kPastTheHead,
         [](const TiffBuilder& b) { return QList{b.rational(282, 11811, 100), b.rational(283, 11811, 100), b.shorts(296, {3})}; },
         299, 299},
        {"no unit tells nothing", false, 8,
         [](const TiffBuilder& b) { return QList{b.rational(282, 300, 1), b.rational(283, 300, 1), b.shorts(296, {1})}; },
         0, 0},
        {"no resolution", true, 8, [](const TiffBuilder& b) { return QList{b.shorts(296, {2})}; }, 0, 0},
        {"a zero denominator", true, 8,
         [](const TiffBuilder& b) { return QList{b.rational(282, 300, 0), b.rational(283, 300, 1)}; }, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TiffBuilder builder(c.little, c.directoryAt);
        builder.directory(c.entries(builder));
        const QByteArray file = builder.bytes();
        qint64 fetched = 0;
        const TiffIptc::Fetch fetch = [&](qint64 offset, qint64 length, QByteArray& out) {
            EXPECT_TRUE(offset >= 0 && length >= 0 && offset <= file.size() && length <= file.size() - offset);
            fetched += length;
            out = file.mid(offset, length);
            return 0;
        };
        // No case expects -1, so a 0 afterwards was written by read().
        int horizontal = -1;
        int vertical = -1;
        EXPECT_EQ(TiffResolution::read(fetch, file.size(), horizontal, vertical), 0);
        EXPECT_EQ(horizontal, c.horizontal);
        EXPECT_EQ(vertical, c.vertical);
        // With three entries the whole structure is 8 + 2 + 36 + 4 + 16 = 66 bytes, while the gap
        // before a far directory is nearly 300000. Staying under 100 means the gap was not read.
        EXPECT_LT(fetched, 100);
    }
}

TEST(TiffResolution, DamageIsToldAndGivesNoResolution)
{
    TiffBuilder builder(true, 8);
    builder.directory({builder.rational(282, 300, 1), builder.rational(283, 300, 1)});
    const QByteArray good = builder.bytes();
    QByteArray pointingPast = good;
    // Byte 4 is the lowest of the little-endian offset, which turns from 8 into 240 in a file of
    // 54 bytes.
    pointingPast[4] = char(0xF0);   // the directory's offset past the end
    const struct {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut inside the header", good.left(5)},
        {"not a TIFF", QByteArray("GIF89a") + good.mid(6)},
        {"directory past the end", pointingPast},
        {"directory cut", good.left(20)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const TiffIptc::Fetch fetch = [&](qint64 offset, qint64 length, QByteArray& out) {
            out = c.bytes.mid(offset, length);
            // A short read answers kIOError while the cases want kDamagedFork: a cut file has to
            // be told as damage, not as a failed read.
            return out.size() == length ? 0 : ResultCodes::kIOError;
        };
        int horizontal = -1;
        int vertical = -1;
        EXPECT_EQ(TiffResolution::read(fetch, c.bytes.size(), horizontal, vertical), ResultCodes::kDamagedFork);
        EXPECT_EQ(horizontal, 0);
        EXPECT_EQ(vertical, 0);
    }
}
