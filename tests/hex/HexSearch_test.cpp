/*
 * Checks how typed text becomes a search pattern, how that pattern is found in data larger than
 * one chunk, and how a worker object delivers its outcome. A direct find returns a position, -1
 * for no hit or -2 when its stop flag is set; the worker's result is fetched with take once
 * finished has been signalled.
 */
#include "hex/HexSearch.h"

#include "hex/HexBytes.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(HexPattern, RefusesWhatIsNoPattern)
{
    struct Case {
        const char* text;
        QByteArray pattern;
    };
    // An empty pattern is the refusal. The last refused text is two characters long, so its even
    // length cannot be what rules it out; the explicit 3 keeps the leading zero byte in the
    // pattern.
    const Case cases[] = {
        {"", {}}, {"abc", {}}, {"zz", {}}, {"0g", {}}, {" 1", {}}, {"\xC3\xA9" "0", {}},
        {"00ff41", QByteArray("\x00\xFF\x41", 3)}, {"4A4b", "JK"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(HexPattern::fromHex(QString::fromUtf8(c.text)), c.pattern);
    }
    EXPECT_EQ(HexPattern::fromText(QStringLiteral("é")), QByteArray("\xC3\xA9"));
}

// Hits where the chunks meet, at both ends and nowhere; the search starts at from.
TEST(HexSearch, FindsAcrossChunks)
{
    const qint64 chunk = HexSearch::kChunk;
    QByteArray bytes(int(2 * chunk + 100), 'x');
    const QByteArray pattern("NEEDLE");
    auto plant = [&](qint64 at) { bytes.replace(int(at), pattern.size(), pattern); };
    plant(0);
    plant(chunk - 3);                    // split by the first chunk's end
    plant(2 * chunk + 100 - 6);          // the last bytes
    const HexBytes data(bytes);
    const std::atomic<bool> go{false};
    struct Case {
        qint64 from;
        qint64 hit;
    };
    // From chunk - 2 the split hit already began one byte earlier, so the last one is found; from
    // 2 * chunk + 95 only five bytes remain for six.
    const Case cases[] = {{0, 0}, {1, chunk - 3}, {chunk - 3, chunk - 3}, {chunk - 2, 2 * chunk + 94}, {2 * chunk + 95, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        EXPECT_EQ(HexSearch::find(data, pattern, c.from, go), c.hit);
    }
    // A set flag wins even though there is a hit at 0.
    const std::atomic<bool> stop{true};
    EXPECT_EQ(HexSearch::find(data, pattern, 0, stop), -2);
}

TEST(HexSearch, WorkerHandsItsOutcomeToTheWindowsThread)
{
    auto data = std::make_shared<HexBytes>(QByteArray(1000, 'a') + "xyz");
    HexSearch search;
    QSignalSpy done(&search, &HexSearch::finished);
    search.start(data, "xyz", 0);
    ASSERT_TRUE(done.wait(10000));
    HexSearch::Result result = search.take();
    EXPECT_EQ(result.outcome, HexSearch::Outcome::Hit);
    EXPECT_EQ(result.at, 1000);
    // One past the hit's first byte, so only "yz" is left.
    search.start(data, "xyz", 1001);
    ASSERT_TRUE(done.wait(10000));
    EXPECT_EQ(search.take().outcome, HexSearch::Outcome::Miss);
    EXPECT_FALSE(search.running());
}

}
