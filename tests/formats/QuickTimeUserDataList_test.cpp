#include "formats/QuickTimeUserDataList.h"

#include "formats/ResultCodes.h"

#include <gtest/gtest.h>

namespace {

constexpr std::uint32_t kListTitle = 0xA96E616D;   // '©nam'
constexpr std::uint32_t kListOther = 0x70747620;   // 'ptv '

QByteArray listHex(const char* hex)
{
    return QByteArray::fromHex(hex);
}

}

// Items not touched come out byte for byte, the closing zero and a wide size form included;
// removing and adding touch only their own items.
TEST(QuickTimeUserDataListTest, KeepsWhatItDoesNotChange)
{
    // '©nam' with two texts, 'ptv ' with a 64-bit size, a short '©nam', then the closing zero.
    const QByteArray userData = listHex("00000014a96e616d000100004100030003447265"
                                        "00000001707476200000000000000014" "00010000"
                                        "0000000aa96e616d0001"
                                        "00000000");
    QuickTimeUserDataList list;
    ASSERT_EQ(QuickTimeUserDataList::decode(userData, list), 0);
    EXPECT_EQ(list.encode(), userData);
    EXPECT_EQ(list.count(kListTitle), 2);
    QByteArray text;
    EXPECT_TRUE(list.textIn(kListTitle, 1, 3, &text));
    EXPECT_EQ(text, "Dre");
    EXPECT_FALSE(list.textIn(kListTitle, 1, 7));
    // The short item: fewer than its header's bytes read as an empty text of region 0.
    QuickTimeUserDataList::Text first;
    ASSERT_TRUE(list.firstText(kListTitle, 2, first));
    EXPECT_EQ(first.region, 0);
    EXPECT_TRUE(first.bytes.isEmpty());

    ASSERT_TRUE(list.remove(kListTitle, 1));
    ASSERT_EQ(list.appendText(kListTitle, 2, "Neu"), 0);
    EXPECT_EQ(list.encode(), listHex("00000001707476200000000000000014" "00010000"
                                     "0000000aa96e616d0001"
                                     "0000000fa96e616d000300024e6575"
                                     "00000000"));
    EXPECT_EQ(list.count(kListOther), 1);
    EXPECT_EQ(list.appendText(kListTitle, 0, QByteArray(70000, 'x')), ResultCodes::kParamErr);
}

TEST(QuickTimeUserDataListTest, RefusesAnItemWhoseSizeLies)
{
    QuickTimeUserDataList list;
    EXPECT_EQ(QuickTimeUserDataList::decode(listHex("00000040a96e616d0001000041"), list), ResultCodes::kDamagedFork);
    EXPECT_EQ(QuickTimeUserDataList::decode(listHex("00000004a96e"), list), ResultCodes::kDamagedFork);
    EXPECT_TRUE(list.items().isEmpty());
}

// Taking one region's text out of an item keeps its other texts byte for byte and says how many
// are left; an item whose texts do not fill it exactly is neither cut nor added to.
TEST(QuickTimeUserDataListTest, TakesOneRegionsTextOut)
{
    QuickTimeUserDataList list;
    ASSERT_EQ(QuickTimeUserDataList::decode(listHex("00000019a96e616d00010000410003000144726500010002ff"
                                                    "0000000ea96e616d000100004142"),
                                            list),
              0);
    int left = -1;
    ASSERT_TRUE(list.removeText(kListTitle, 1, 1, &left));
    EXPECT_EQ(left, 2);
    EXPECT_FALSE(list.removeText(kListTitle, 1, 1));
    ASSERT_TRUE(list.removeText(kListTitle, 1, 0, &left));
    EXPECT_EQ(left, 1);
    EXPECT_EQ(list.encode().toHex(), "0000000da96e616d00010002ff" "0000000ea96e616d000100004142");
    // The second item's one text ends a byte before the item does.
    EXPECT_FALSE(list.removeText(kListTitle, 2, 0));
    EXPECT_EQ(list.putText(kListTitle, 2, 0, "Z"), ResultCodes::kDamagedFork);
    EXPECT_EQ(list.putText(kListTitle, 3, 0, "Z"), QuickTimeUserDataList::kItemNotFound);
    EXPECT_EQ(list.encode().toHex(), "0000000da96e616d00010002ff" "0000000ea96e616d000100004142");
}
