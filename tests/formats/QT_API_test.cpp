#include "formats/QT_API.h"

#include "formats/ResultCodes.h"

#include <functional>

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kApiTitle = 0xA96E616D;   // '©nam'
constexpr std::uint32_t kApiArtist = 0xA9415254;  // '©ART'

QuickTimeUserDataList apiList(const char* hex)
{
    QuickTimeUserDataList list;
    EXPECT_EQ(QuickTimeUserDataList::decode(QByteArray::fromHex(hex), list), 0);
    return list;
}

class QtApiTest : public ::testing::Test {
protected:
    void SetUp() override { QT_API::ClearMoviesStickyerrorTB(); }
    void TearDown() override { QT_API::ClearMoviesStickyerrorTB(); }
};

}

// Each added text is an item of its own, the last of its type, holding exactly its bytes in its
// region, whatever index is asked for; the empty text too.
TEST_F(QtApiTest, EachAddedTextIsANewLastItem)
{
    const struct {
        const char* name;
        const char* before;
        QByteArray text;
        int index;
        std::uint16_t region;
        const char* after;
    } cases[] = {
        {"Mac Roman name", "", "Caf\x8E", 1, 0, "00000010a96e616d000400004361668e"},
        {"a second one", "00000010a96e616d000400004361668e", "Bar", 1, 0,
         "00000010a96e616d000400004361668e" "0000000fa96e616d00030000426172"},
        {"after three, index 1 asked", "0000000da96e616d0001000041" "0000000da96e616d0001000042" "0000000da96e616d0001000043",
         "D", 1, 3,
         "0000000da96e616d0001000041" "0000000da96e616d0001000042" "0000000da96e616d0001000043"
         "0000000da96e616d0001000344"},
        {"behind another type", "0000000da94152540001000041", "Z", 7, 2,
         "0000000da94152540001000041" "0000000da96e616d000100025a"},
        {"the empty text", "", "", 1, 1, "0000000ca96e616d00000001"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QuickTimeUserDataList list = apiList(c.before);
        const int before = QT_API::CountUserDataTypeTB(&list, kApiTitle);
        EXPECT_EQ(QT_API::AddUserDataTextTBM(&list, c.text, kApiTitle, c.index, c.region), 0);
        EXPECT_EQ(QT_API::CountUserDataTypeTB(&list, kApiTitle), before + 1);
        EXPECT_EQ(list.encode().toHex(), QByteArray(c.after));
        QByteArray text;
        EXPECT_EQ(QT_API::GetUserDataTextTB(&list, text, kApiTitle, before + 1, c.region), 0);
        EXPECT_EQ(text, c.text);
    }
    EXPECT_EQ(QT_API::GetMoviesStickyErrorTB(), 0);
}

// An item holds one text per region: a text for a region it has takes that text's place, one
// for another region goes after its texts; the other texts stay byte for byte. Items are copied
// in and out of handles, never shared.
TEST_F(QtApiTest, AnItemHoldsOneTextPerRegion)
{
    QuickTimeUserDataList list = apiList("00000014a96e616d000100004100030001447265" "0000000da94152540001000041");
    const struct {
        const char* text;
        std::uint16_t region;
        const char* item;
    } steps[] = {
        {"Quatre", 1, "00000017a96e616d000100004100060001517561747265"},
        {"x", 4, "0000001ca96e616d0001000041000600015175617472650001000478"},
        {"", 0, "0000001ba96e616d0000000000060001517561747265" "0001000478"},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.text);
        const TembryHandles::Handle handle = TembryHandles::TextToHandleTB(step.text);
        ASSERT_EQ(QT_API::AddUserDataTextTB(&list, handle, kApiTitle, 1, step.region), 0);
        EXPECT_EQ(list.encode().toHex(), QByteArray(step.item) + "0000000da94152540001000041");
    }
    TembryHandles::Handle copy = TembryHandles::newHandleTB(0);
    ASSERT_EQ(QT_API::GetUserDataTB(&list, copy, kApiArtist, 1), 0);
    EXPECT_EQ(copy->toHex(), "0001000041");
    copy->append("changed");
    ASSERT_EQ(QT_API::AddUserDataTB(&list, copy, kApiArtist), 0);
    copy->clear();
    EXPECT_EQ(list.encode().right(20).toHex(), "00000014a941525400010000416368616e676564");
}

// Removing an item closes up the numbers of the later ones of its type; other types keep theirs.
TEST_F(QtApiTest, RemovingClosesUpTheNumbers)
{
    QuickTimeUserDataList list = apiList("0000000da96e616d0001000041" "0000000da94152540001000058"
                                         "0000000da96e616d0001000042" "0000000da96e616d0001000043");
    ASSERT_EQ(QT_API::REmoveUserDataTB(&list, kApiTitle, 2), 0);
    EXPECT_EQ(QT_API::CountUserDataTypeTB(&list, kApiTitle), 2);
    QByteArray text;
    ASSERT_EQ(QT_API::GetUserDataTextTB(&list, text, kApiTitle, 2, 0), 0);
    EXPECT_EQ(text, "C");
    ASSERT_EQ(QT_API::GetUserDataTextTB(&list, text, kApiArtist, 1, 0), 0);
    EXPECT_EQ(text, "X");
    EXPECT_EQ(QT_API::REmoveUserDataTB(&list, kApiTitle, 3), QT_API::kItemNotFound);
    EXPECT_EQ(QT_API::CountUserDataTypeTB(&list, kApiTitle), 2);
}

// The sticky error keeps the first failure since it was cleared, whatever fails or succeeds
// after it; a missing list, type, item, region or handle each fail.
TEST_F(QtApiTest, TheStickyErrorKeepsTheFirstFailure)
{
    QuickTimeUserDataList list = apiList("00000014a96e616d000100004100030001447265");
    QByteArray text;
    TembryHandles::Handle none;
    const struct {
        const char* name;
        std::function<int()> call;
        int result;
    } cases[] = {
        {"no text in the region", [&] { return QT_API::GetUserDataTextTB(&list, text, kApiTitle, 1, 2); }, QT_API::kItemNotFound},
        {"no such item", [&] { return QT_API::GetUserDataTextTB(&list, text, kApiTitle, 2, 0); }, QT_API::kItemNotFound},
        {"no handle", [&] { return QT_API::AddUserDataTB(&list, none, kApiTitle); }, QT_API::kNilHandle},
        {"no list", [&] { return QT_API::AddUserDataTextTBM(nullptr, "A", kApiTitle, 1, 0); }, QT_API::kNoUserData},
        {"a text too long", [&] { return QT_API::AddUserDataTextTBM(&list, QByteArray(70000, 'x'), kApiTitle, 1, 0); },
         ResultCodes::kParamErr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QT_API::ClearMoviesStickyerrorTB();
        EXPECT_EQ(QT_API::GetMoviesStickyErrorTB(), 0);
        EXPECT_EQ(c.call(), c.result);
        EXPECT_EQ(QT_API::GetUserDataTextTB(&list, text, kApiTitle, 1, 1), 0);
        EXPECT_EQ(QT_API::REmoveUserDataTB(&list, kApiArtist, 1), QT_API::kItemNotFound);
        EXPECT_EQ(QT_API::GetMoviesStickyErrorTB(), c.result);
    }
    // No failure adds or changes an item.
    EXPECT_EQ(list.encode().toHex(), "00000014a96e616d000100004100030001447265");
    EXPECT_EQ(QT_API::CountUserDataTypeTB(&list, kApiArtist), 0);
    EXPECT_EQ(QT_API::CountUserDataTypeTB(nullptr, kApiTitle), 0);
}

TEST(TembryHandlesTest, AHandleHoldsExactlyItsBytes)
{
    const TembryHandles::Handle text = TembryHandles::TextToHandleTB("Caf\x8E");
    ASSERT_TRUE(text);
    EXPECT_EQ(*text, QByteArray("Caf\x8E"));
    EXPECT_EQ(TembryHandles::TextToHandleTB("")->size(), 0);
    EXPECT_EQ(*TembryHandles::newHandleTB(3), QByteArray(3, '\0'));
    EXPECT_FALSE(TembryHandles::newHandleTB(-1));
    TembryHandles::Handle gone = TembryHandles::newHandleTB(1);
    TembryHandles::DisposeHandleTB(gone);
    EXPECT_FALSE(gone);
}

// Tracks are found by the id in their header, of either version, and counted from 1.
TEST(QtApiTrackTest, FindsATrackByItsId)
{
    // 'moov' > 'mvhd', 'trak' > 'tkhd' v0 id 1, 'trak' > 'edts' then 'tkhd' v1 id 7.
    const QByteArray tkhd0 = QByteArray::fromHex("00000018746b686400000000" "0000000000000000" "00000001");
    const QByteArray tkhd1 = QByteArray::fromHex("00000020746b686401000000" "00000000000000000000000000000000"
                                                 "00000007");
    auto atom = [](const char* type, const QByteArray& body) {
        QByteArray out = QByteArray::fromHex(QByteArray::number(8 + body.size(), 16).rightJustified(8, '0'));
        return out + type + body;
    };
    const QByteArray movie = atom("moov", atom("mvhd", QByteArray(100, '\0')) + atom("trak", tkhd0)
                                              + atom("trak", atom("edts", QByteArray(4, '\0')) + tkhd1));
    EXPECT_EQ(QT_API::GetMovieTrackTB(movie, 1), 1);
    EXPECT_EQ(QT_API::GetMovieTrackTB(movie, 7), 2);
    EXPECT_EQ(QT_API::GetMovieTrackTB(movie, 2), 0);
    EXPECT_EQ(QT_API::GetMovieTrackTB(movie.left(60), 1), 0);
}
