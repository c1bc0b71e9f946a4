/*
 * Checks the reading of movie user data at two levels. Whole movies are described as JSON, packed
 * by a Python script, read back as bytes and decoded, and their texts are then looked up by item
 * type and region. The same movies are cut at almost every length to show that damage gives a
 * result code and no texts. Atom headers are tested apart from this, from short hex strings and a
 * stated container length.
 */
#include "formats/QuickTimeUserData.h"

#include "formats/ResultCodes.h"

#include "support/Fixtures.h"
#include "support/TempHome.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kTitleType = 0xA96E616D;        // '©nam'
constexpr std::uint32_t kCopyrightType = 0xA9637079;   // '©cpy'

// Needs python3 on the machine, since the movies come from a script and not from the code under
// test.
class QuickTimeUserDataTest : public TempHomeTest {
protected:
    // A movie packed by python3's struct (tests/formats/support/quicktime.py).
    QByteArray movie(const QJsonObject& description)
    {
        // Both names are the same on each call, so a later movie replaces the earlier one on disk;
        // callers work on the returned bytes.
        const QString json = workPath("movie.json");
        const QString out = workPath("movie.mov");
        EXPECT_TRUE(Fixtures::writeFile(json, QJsonDocument(description).toJson()));
        const Fixtures::ToolResult result = Fixtures::runTool(
            "python3", {Fixtures::sourceDir() + "/tests/formats/support/quicktime.py", out, json});
        EXPECT_EQ(result.exitCode, 0) << result.err.constData();
        return Fixtures::readFile(out);
    }
    static QJsonObject texts(const QJsonArray& rows, const QJsonObject& more = {})
    {
        // The rows are set last and so replace a "texts" entry already present in the extra
        // settings.
        QJsonObject d = more;
        d["texts"] = rows;
        return d;
    }
};

TEST_F(QuickTimeUserDataTest, ReadsTheTextsOfEveryLayout)
{
    // The two region 0 titles stand on either side of a region 2 title. Asking for region 0 must
    // pick out both, keep their order and join them with the given separator: "Harbour, at dawn".
    const QJsonArray rows{QJsonArray{"nam", 0, "Harbour"}, QJsonArray{"nam", 2, "Hafen"},
                          QJsonArray{"nam", 0, "at dawn"}, QJsonArray{"cpy", 0, "© 2026 Ann"}};
    const struct {
        const char* name;
        QJsonObject more;
    } cases[] = {
        {"movie first", {}},
        {"movie after the media", {{"movie_last", true}}},
        {"media with a 64-bit size", {{"movie_last", true}, {"wide_media", true}}},
        {"user data ending in a zero", {{"terminator", true}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuickTimeUserData data;
        ASSERT_EQ(QuickTimeUserData::decode(movie(texts(rows, c.more)), data), 0);
        EXPECT_EQ(data.text(kTitleType, 0, ", "), "Harbour, at dawn");
        EXPECT_EQ(data.text(kTitleType, 2, ", "), "Hafen");
        // Region 0 is Mac Roman: the sign is its one byte.
        EXPECT_EQ(data.text(kCopyrightType, 0, ", "), QByteArray("\xA9 2026 Ann"));
        EXPECT_TRUE(data.hasText(kTitleType, 2));
        EXPECT_FALSE(data.hasText(kCopyrightType, 2));
        EXPECT_EQ(data.text(kCopyrightType, 2, ", "), "");
    }
}

// A cut between two top-level atoms leaves a whole, shorter file; any other cut is damage.
TEST_F(QuickTimeUserDataTest, AFileCutInsideAnAtomGivesNoTexts)
{
    // Sizes of the atoms that the script writes around the movie atom: 20 bytes of file type, then
    // a media atom with an 8-byte header and 1024 bytes of data. The cut positions below depend on
    // them, so they must change together with the script.
    constexpr qsizetype kFileType = 20;
    constexpr qsizetype kMedia = 8 + 1024;
    for (const bool movieLast : {false, true}) {
        SCOPED_TRACE(movieLast ? "movie last" : "movie first");
        const QByteArray whole =
            movie(texts(QJsonArray{QJsonValue(QJsonArray{"nam", 0, "Harbour"})}, QJsonObject{{"movie_last", movieLast}}));
        const qsizetype movieAtom = whole.size() - kFileType - kMedia;
        // The second atom boundary follows whichever atom comes after the file type. With the
        // movie last it lies at 20 + 1032 = 1052; otherwise it is 20 plus the movie atom's size,
        // which is found by subtraction because it varies with the texts.
        const qsizetype between = kFileType + (movieLast ? kMedia : movieAtom);
        for (qsizetype n = 1; n < whole.size(); ++n) {
            if (n == kFileType || n == between)
                continue;
            QuickTimeUserData data;
            const int code = QuickTimeUserData::decode(whole.left(n), data);
            ASSERT_EQ(code, ResultCodes::kDamagedFork) << n << " bytes";
            ASSERT_TRUE(data.texts().isEmpty()) << n << " bytes";
        }
    }
}

TEST_F(QuickTimeUserDataTest, AtomHeaders)
{
    // The header bytes and the room in the container are given separately, so 77 available bytes
    // need no 77-byte input: a size of zero then yields 77. A size must cover its own header, 8
    // bytes or 16 in the wide form, so 7 and 15 are refused. It must also fit the container, so
    // 0x65 = 101 fails against 100. Refused headers leave both sizes at 0.
    const struct {
        const char* name;
        QByteArray header;
        qint64 available;
        int code;
        qint64 size;
        int headerSize;
    } cases[] = {
        {"plain", QByteArray::fromHex("00000010 6d6f6f76"), 100, 0, 16, 8},
        {"64-bit size", QByteArray::fromHex("00000001 6d646174 0000000000000020"), 40, 0, 32, 16},
        {"zero runs to the end", QByteArray::fromHex("00000000 6d646174"), 77, 0, 77, 8},
        {"size below the header", QByteArray::fromHex("00000007 6d6f6f76"), 100, ResultCodes::kDamagedFork, 0, 0},
        {"64-bit size below its header", QByteArray::fromHex("00000001 6d646174 000000000000000f"), 40,
         ResultCodes::kDamagedFork, 0, 0},
        {"size past the container", QByteArray::fromHex("00000065 6d6f6f76"), 100, ResultCodes::kDamagedFork, 0, 0},
        {"64-bit size past the container", QByteArray::fromHex("00000001 6d646174 ffffffffffffffff"), 40,
         ResultCodes::kDamagedFork, 0, 0},
        {"header cut", QByteArray::fromHex("00000010 6d6f"), 100, ResultCodes::kDamagedFork, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuickTimeUserData::AtomHeader header;
        EXPECT_EQ(QuickTimeUserData::readAtomHeader(c.header, c.available, header), c.code);
        EXPECT_EQ(header.size, c.size);
        EXPECT_EQ(header.headerSize, c.headerSize);
    }
}

}
