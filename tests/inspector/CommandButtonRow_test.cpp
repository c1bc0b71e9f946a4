/*
 * Tests the rules of the command button row without a window. Ids go through command() to their
 * widths and flags; layout() turns the widths into positions, visibility and the first slot of the
 * overflow menu, enabled() settles a button's state, and overflowEntries() builds the menu from
 * the slots that were cut off. These are static functions, so their tests need nothing but tables
 * of input and expected output. The last test uses a CommandButtonRow object, which keeps the
 * stored slots and signals changes.
 */
#include "inspector/CommandButtonRow.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// The row on screen has slots 0 to 20; the stored array is longer and ends with spare slots up to
// 25.
constexpr int kButtons = CommandButtonRow::kButtons;
constexpr int kEmpty = CommandButtonRow::kEmpty;
using Ids = std::array<int, kButtons>;

// The stored set: the given ids in slots 0 on, every other slot empty.
Ids storedSet(std::initializer_list<int> ids)
{
    Ids row;
    row.fill(kEmpty);
    std::copy(ids.begin(), ids.end(), row.begin());
    return row;
}

// The widths the buttons take from their commands, as the row reads them.
std::array<int, kButtons> widthsOf(const Ids& ids)
{
    // An empty or unknown id has the width 0 here. layout() gives such a slot 30 px, so 0 does not
    // mean that the slot takes no room.
    std::array<int, kButtons> widths{};
    for (int i = 0; i < kButtons; ++i)
        widths[std::size_t(i)] = CommandButtonRow::command(ids[std::size_t(i)]).width;
    return widths;
}

// A row in which the first count slots end at multiples of 30, which makes the limits easy to work
// out. count may be at most kButtons.
Ids thirtyPixelButtons(int count)
{
    Ids row;
    row.fill(kEmpty);
    std::fill_n(row.begin(), count, 7);   // "Move to Trash", 30 px
    return row;
}

}

TEST(CommandButtonRow, LaysTheButtonsEdgeToEdgeFromTheirWidths)
{
    // Each list of lefts has one value more than there are ids, so that the width of the last id
    // is checked too. In the second row 60 + 85 = 145, 145 + 15 = 160 and 160 + 30 = 190.
    const struct {
        const char* name;
        Ids ids;
        std::vector<int> lefts;   // of the first slots
    } cases[] = {
        {"thirty pixels each", storedSet({35, 1, 3, 5}), {0, 30, 60, 90, 120}},
        {"Choose item takes 85, a separator 15", storedSet({31, 32, 33, 34, 5}), {0, 30, 60, 145, 160, 190}},
        {"empty slots keep their 30 px", storedSet({kEmpty, 33, kEmpty, 34}), {0, 30, 115, 145, 160}},
        {"an unknown id is an empty slot", storedSet({2, 6, 33}), {0, 30, 60, 145}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandButtonRow::Layout row = CommandButtonRow::layout(c.ids, widthsOf(c.ids), 570);
        for (std::size_t i = 0; i < c.lefts.size(); ++i)
            EXPECT_EQ(row.left[i], c.lefts[i]) << "slot " << i;
        // Holds for the whole row, including slots beyond the window's edge: they are still given
        // a position.
        for (int i = 1; i < kButtons; ++i)
            EXPECT_EQ(row.left[std::size_t(i)], row.left[std::size_t(i - 1)] + row.width[std::size_t(i - 1)]);
    }
}

TEST(CommandButtonRow, ShowsTheOverflowButtonOnceAnAssignedButtonReachesIntoTheLast20Pixels)
{
    // A slot is drawn if it ends no later than the window width less 20, and menuStart is the
    // first that does not. The overflow button appears only if an assigned slot is cut off. With
    // 12 buttons at 400 px, slot 12 would end at 390 but is empty, so the menu start is 12 and no
    // button is shown. In the narrowest window the limit is 232: seven buttons end at 210, the
    // eighth at 240.
    const struct {
        const char* name;
        Ids ids;
        int windowWidth;
        bool overflow;
        int menuStart;
    } cases[] = {
        // 400 px window, 30 px buttons: the 13th button ends at 390, past 380.
        {"12 buttons end at 360", thirtyPixelButtons(12), 400, false, 12},
        {"13 buttons: the last ends at 390", thirtyPixelButtons(13), 400, true, 12},
        {"ending exactly at 380 is still drawn", storedSet({5, 5, 5, 5, 5, 5, 5, 33, 33}), 400, false, 9},
        {"ending at 385", storedSet({5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 33}), 400, true, 10},
        {"nine commands and twelve empty slots", storedSet({35, 1, 31, 32, 33, 34, 5, 7, 41}), 400, false, 11},
        {"an empty slot first cut off, an assigned one after it", storedSet({5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, kEmpty, 7}),
         400, true, 12},
        {"the narrowest window", thirtyPixelButtons(8), 252, true, 7},
        {"18 buttons fit in the widest window", thirtyPixelButtons(18), 570, false, 18},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CommandButtonRow::Layout row = CommandButtonRow::layout(c.ids, widthsOf(c.ids), c.windowWidth);
        EXPECT_EQ(row.overflowShown, c.overflow);
        EXPECT_EQ(row.menuStart, c.menuStart);
        // One margin: the menu starts at the first slot the row no longer draws.
        for (int i = 0; i < kButtons; ++i)
            EXPECT_EQ(row.vis[std::size_t(i)], i < c.menuStart) << "slot " << i;
    }
}

TEST(CommandButtonRow, TheSetDecidesOnlyTheStepButtonsAndThoseNeedingAnItem)
{
    // The values are, in order: shown as a group, number of items, position, last index, and
    // whether there is an item. The empty set has the last index -1.
    const CommandButtonRow::SetState threeAtFirst{false, 3, 0, 2, true};
    const CommandButtonRow::SetState threeInMiddle{false, 3, 1, 2, true};
    const CommandButtonRow::SetState threeAtLast{false, 3, 2, 2, true};
    const CommandButtonRow::SetState group{true, 3, 1, 2, true};
    const CommandButtonRow::SetState one{false, 1, 0, 0, true};
    const CommandButtonRow::SetState empty{false, 0, 0, -1, false};
    // For commands the set decides, current is the opposite of the expected result, so a function
    // that merely kept the old state would fail. For the two rows that keep their state it equals
    // the result.
    const struct {
        const char* name;
        int id;
        bool current;
        CommandButtonRow::SetState set;
        bool enabled;
    } cases[] = {
        {"Previous at the first item", 31, true, threeAtFirst, false},
        {"Previous in the middle", 31, false, threeInMiddle, true},
        {"Next in the middle", 32, false, threeInMiddle, true},
        {"Next at the last item", 32, true, threeAtLast, false},
        {"Previous in a group", 31, true, group, false},
        {"Next in a group", 32, true, group, false},
        {"Next with one item", 32, true, one, false},
        {"Move to Trash with an item", 7, false, one, true},
        {"Move to Trash without", 7, true, empty, false},
        {"Choose item without an item", 33, true, empty, false},
        {"History back keeps its state", 35, false, one, false},
        {"an empty slot keeps its state", kEmpty, true, empty, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken from the command itself, so the test also covers which commands are marked as
        // needing an item.
        const bool selcall = CommandButtonRow::command(c.id).selcall;
        EXPECT_EQ(CommandButtonRow::enabled(c.id, selcall, c.current, c.set), c.enabled);
    }
}

TEST(CommandButtonRow, TheOverflowMenuRunsFromTheFirstCutSlotToTheStoredLastWithinTheRow)
{
    std::array<CommandButtonRow::SlotCommand, kButtons> slotCommands{};
    for (int j = 0; j < kButtons; ++j) {
        // Slot 14 gets the JPEG command and slot 15 "Choose item", the two that open submenus; the
        // others get "Move to Trash".
        const CommandButtonRow::Command& c = CommandButtonRow::command(j == 14 ? 41 : j == 15 ? 33 : 7);
        slotCommands[std::size_t(j)] = {QString::fromUtf8(c.text), c.code, c.menuIcon, c.selcall};
    }
    slotCommands[13] = {QStringLiteral("History back"), 0, 350, false};
    // Both ends count: 12 to 16 gives five entries, and a stored 25 held at 20 gives nine. A last
    // slot before the start gives an empty menu.
    const struct {
        const char* name;
        int start;
        int storedLast;
        int first;
        int last;   // -1 with first 0: no entries
    } cases[] = {
        {"from the cut slot to the last", 12, 16, 12, 16},
        {"a stored last past the row stops at slot 20", 12, 25, 12, 20},
        {"a stored last far past it too", 0, 40000, 0, 20},
        {"a last before the start gives none", 12, 8, 0, -1},
        {"a stored last below -1 gives none", 0, -7, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entries = CommandButtonRow::overflowEntries(slotCommands, c.start, c.storedLast, true);
        ASSERT_EQ(int(entries.size()), c.last < 0 ? 0 : c.last - c.first + 1);
        // The user data is the slot number, not the place in the menu, so a chosen entry can be
        // traced back to its button.
        for (std::size_t k = 0; k < entries.size(); ++k)
            EXPECT_EQ(entries[k].userData, c.first + int(k));
    }

    // Without an item only what needs one is disabled; submenus go by the command text.
    const auto entries = CommandButtonRow::overflowEntries(slotCommands, 13, 15, false);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0].text, QStringLiteral("History back"));
    EXPECT_TRUE(entries[0].enabled);
    EXPECT_EQ(entries[0].iconId, 350);
    EXPECT_EQ(entries[0].submenu, CommandButtonRow::Submenu::None);
    EXPECT_FALSE(entries[1].enabled);
    EXPECT_EQ(entries[1].userInt, 10);
    EXPECT_EQ(entries[1].submenu, CommandButtonRow::Submenu::Jpeg);
    EXPECT_EQ(entries[2].submenu, CommandButtonRow::Submenu::Items);

    // A command whose part of the program is not built is disabled, with an item or without.
    slotCommands[13].built = false;
    for (const bool hasItem : {true, false})
        EXPECT_FALSE(CommandButtonRow::overflowEntries(slotCommands, 13, 13, hasItem).front().enabled) << hasItem;
}

TEST(CommandButtonRow, CommandsTheirButtonsTakeBeyondTheText)
{
    // A width of 0 leaves the button at the usual 30 px. The separator has neither text nor
    // tooltip, and the unknown id 2 gives the same values as the empty slot.
    const struct {
        int id;
        int width;
        QString tooltip;
        int code;
        bool enabled;
    } cases[] = {
        {33, 85, QStringLiteral("Choose item"), 0, false},
        {34, 15, QString(), 0, true},
        {42, 0, QStringLiteral("JPEG Rotate 90º Clockwise"), 10, true},
        {44, 0, QStringLiteral("JPEG Rotate 180º"), 10, true},
        {45, 0, QStringLiteral("Shell Scripts"), 123, true},
        {kEmpty, 0, QString(), 0, false},
        {2, 0, QString(), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const CommandButtonRow::Command& command = CommandButtonRow::command(c.id);
        EXPECT_EQ(command.width, c.width);
        EXPECT_EQ(CommandButtonRow::tooltip(command), c.tooltip);
        EXPECT_EQ(command.code, c.code);
        EXPECT_EQ(command.enabled, c.enabled);
    }
}

TEST(CommandButtonRow, KeepsTheStoredSlotsAndTellsEachChange)
{
    CommandButtonRow row;
    QSignalSpy changed(&row, &CommandButtonRow::ESymbolArrayChanged);
    CommandButtonRow::Slots ids;
    ids.fill(kEmpty);
    ids[0] = 35;
    // Slot 25 lies past the 21 buttons of the row but within the stored array, so it must be kept
    // as well.
    ids[25] = 41;
    row.setESymbolArray(ids);
    row.setESymbolArray(ids);
    EXPECT_EQ(changed.count(), 1) << "the same slots again are no change";

    // The rounds share one row: the second repeats the first and must not signal. A slot outside 0
    // to 25 is ignored when written and reads as empty.
    const struct {
        const char* name;
        int slot;
        int id;
        int expected;    // commandAt(slot) afterwards
        int told;
    } cases[] = {
        {"a slot changed", 3, 7, 7, 1},
        {"the same id again", 3, 7, 7, 0},
        {"the last spare slot", 25, 12, 12, 1},
        {"past the slots", 26, 7, kEmpty, 0},
        {"before the slots", -1, 7, kEmpty, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the count anew, so that told is the number of signals from this one call.
        changed.clear();
        row.setCommandAt(c.slot, c.id);
        EXPECT_EQ(row.commandAt(c.slot), c.expected);
        EXPECT_EQ(changed.count(), c.told);
    }
    // The changes to other slots left the first one as it was stored.
    EXPECT_EQ(row.commandAt(0), 35);
}
