/*
 * Checks how a row of command buttons is reset, rearranged, validated at the start and emptied. A
 * row has a fixed number of slots with 999 marking an empty one, and the number of the last used
 * slot is kept apart from it. reorder works on a row passed to it and returns that number, while
 * the other methods change the installed CommandButtonRow and Masse::ESymbolLastitem, so those
 * tests install a row and set both before the call.
 */
#include "commands/TembrySymbols.h"

#include "inspector/CommandButtonRow.h"
#include "settings/Masse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <initializer_list>

TEST(TembrySymbols, StandardSetWhateverTheRowHeldAndTheArgument)
{
    // Nine types in slots 0 to 8 and 17 empty slots, which is why the last item must come out as
    // 8.
    constexpr std::array<int, 26> standard = {35, 3, 12, 31, 32, 33, 40, 29, 41, 999, 999, 999, 999,
                                              999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999};
    const struct {
        const char* name;
        int fill;
        int lastItem;
        int mode;
    } cases[] = {{"empty row", 999, 0, 1}, {"full row", 7, 25, 0}, {"odd last item", -3, 21, 42}};
    CommandButtonRow row;
    CommandButtonRow::install(&row);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CommandButtonRow::Slots held;
        held.fill(c.fill);
        row.setESymbolArray(held);
        Masse::ESymbolArrayMM.fill(c.fill);
        Masse::ESymbolLastitem = c.lastItem;
        TembrySymbols().SymbolsToStandard(c.mode);
        EXPECT_EQ(row.ESymbolArray(), standard);
        EXPECT_EQ(Masse::ESymbolLastitem, 8);
        EXPECT_EQ(Masse::ESymbolArrayMM[0], c.fill);        // the second row is left alone
    }
}

namespace {

// The list must not be longer than a row, since the copy does not check. An empty list gives a row
// of empty slots.
TembrySymbols::Row rowOf(std::initializer_list<int> used)
{
    TembrySymbols::Row row;
    row.fill(999);
    std::copy(used.begin(), used.end(), row.begin());
    return row;
}

// Slots 0 to 20 hold 100 to 120 and the rest stay empty: 21 buttons count as a full row.
TembrySymbols::Row fullRow()
{
    TembrySymbols::Row row;
    for (int i = 0; i < TembrySymbols::kSlots; ++i)
        row[std::size_t(i)] = i < 21 ? 100 + i : 999;
    return row;
}

}

TEST(TembrySymbols, ReorderMovesInsertsAndRemovesTypes)
{
    const TembrySymbols::Row full = fullRow();
    // Inserting 32 at the end of a full row puts it into slot 20 and pushes 120 to slot 21, while
    // the last slot stays 20.
    TembrySymbols::Row fullWithNewAt20 = full;
    fullWithNewAt20[20] = 32;
    fullWithNewAt20[21] = 120;
    const struct {
        const char* name;
        TembrySymbols::Row row;
        // The slot is counted in the row as it was before the move, and 999 removes the type.
        // Moving 35 from slot 0 to the right of slot 3 takes it out, shifts the others left and
        // leaves it in slot 3; to the left it ends in slot 2.
        int slot;
        int type;
        // 0 places the type before the slot, 1 after it.
        int side;
        TembrySymbols::Row expected;
        // The returned last slot: -1 for an emptied row, -2 when nothing was changed.
        int last;
    } cases[] = {
        {"new type after slot 2", rowOf({35, 3, 12}), 2, 32, 1, rowOf({35, 3, 12, 32}), 3},
        {"new type before slot 2", rowOf({35, 3, 12}), 2, 32, 0, rowOf({35, 3, 32, 12}), 3},
        {"held type after slot 2 moves", rowOf({35, 3, 12}), 2, 35, 1, rowOf({3, 12, 35}), 2},
        {"slot 0 to left of slot 3", rowOf({35, 3, 12, 31, 32}), 3, 35, 0, rowOf({3, 12, 35, 31, 32}), 4},
        {"slot 0 to right of slot 3", rowOf({35, 3, 12, 31, 32}), 3, 35, 1, rowOf({3, 12, 31, 35, 32}), 4},
        {"slot 3 to left of slot 0", rowOf({35, 3, 12, 31, 32}), 0, 31, 0, rowOf({31, 35, 3, 12, 32}), 4},
        {"slot 3 to right of slot 1", rowOf({35, 3, 12, 31, 32}), 1, 31, 1, rowOf({35, 3, 31, 12, 32}), 4},
        {"new type on an empty slot appends", rowOf({35, 3, 12}), 7, 40, 0, rowOf({35, 3, 12, 40}), 3},
        {"held type onto the left half of an empty slot", rowOf({35, 3, 12}), 5, 35, 0,
         rowOf({3, 12, 999, 999, 35}), 1},
        {"held type onto the right half of an empty slot", rowOf({35, 3, 12}), 5, 35, 1, rowOf({3, 12, 35}), 2},
        {"new type after a used slot 20", full, 20, 32, 1, fullWithNewAt20, 20},
        {"second separator moves the first", rowOf({34, 3, 12}), 2, 34, 1, rowOf({3, 12, 34}), 2},
        {"removal closes the gap", rowOf({35, 3, 12}), 999, 3, 0, rowOf({35, 12}), 1},
        {"removal of the only button", rowOf({35}), 999, 35, 0, rowOf({}), -1},
        {"new type into the empty row", rowOf({}), 0, 33, 1, rowOf({33}), 0},
        {"the empty type changes nothing", rowOf({35, 3}), 1, 999, 1, rowOf({35, 3}), -2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TembrySymbols::Row row = c.row;
        EXPECT_EQ(TembrySymbols::reorder(row, c.slot, c.type, c.side), c.last);
        EXPECT_EQ(row, c.expected);
    }
}

TEST(TembrySymbols, TheStartCheckKeepsEveryRowTheUserCanHave)
{
    const struct {
        const char* name;
        bool read;
        int last;
        bool standard;
    } cases[] = {
        {"nothing read", false, 5, true},
        {"one button", true, 0, false},
        {"the emptied row", true, -1, false},
        {"a full row", true, 20, false},
        {"last slot past the row", true, 21, true},
        {"last slot below -1", true, -2, true},
    };
    CommandButtonRow row;
    CommandButtonRow::install(&row);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A 7 in slot 0 marks the user's row; the standard set starts with 35, so one slot tells
        // which of them remains.
        row.setESymbolArray(rowOf({7}));
        Masse::ESymbolLastitem = c.last;
        // Last slots from -1 to 20 are kept if the settings were read; otherwise the standard set
        // replaces both row and number.
        TembrySymbols::startCheck(c.read);
        EXPECT_EQ(row.commandAt(0), c.standard ? 35 : 7);
        EXPECT_EQ(Masse::ESymbolLastitem, c.standard ? 8 : c.last);
    }
}

TEST(TembrySymbols, RemovingAllLeavesNoLastSlot)
{
    CommandButtonRow row;
    CommandButtonRow::install(&row);
    row.setESymbolArray(rowOf({35, 3, 12}));
    Masse::ESymbolLastitem = 2;
    TembrySymbols().SymbolsDeleteAll(1);
    EXPECT_EQ(row.ESymbolArray(), rowOf({}));
    // It has to be -1, as 0 would mean one button in slot 0.
    EXPECT_EQ(Masse::ESymbolLastitem, -1);
}
