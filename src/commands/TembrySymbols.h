#pragma once

#include "inspector/CommandButtonRow.h"

// The stored row of command buttons (the slots of CommandButtonRow, ESymbolArray, with the last
// used slot Masse::ESymbolLastitem): the standard set, the empty row, the check made at start
// and the moves, insertions and removals of the row's editing.
class TembrySymbols {
public:
    static constexpr int kEmptySlot = CommandButtonRow::kEmpty;
    static constexpr int kStandardLastItem = 8;
    static constexpr int kSlots = CommandButtonRow::kSlots;   // 0 to 20 shown, 21 to 25 spare
    static constexpr int kLastShownSlot = 20;
    static constexpr int kRemove = 999;         // the slot argument of reorder that removes

    using Row = CommandButtonRow::Slots;

    // Fills the current row's slots with the standard set and sets Masse::ESymbolLastitem to
    // the last used slot. The argument has no effect.
    void SymbolsToStandard(int mode);
    // Every slot empty, the last used slot -1 (none). The argument has no effect.
    void SymbolsDeleteAll(int mode);

    // At start, after the preferences were read: the standard set when no row was read or its
    // last used slot is not one of -1 to 20. A row of one button (0) or none (-1) is the user's.
    static void startCheck(bool rowRead);

    // Puts type before (side 0) or after (side 1) the button in slot, moving it there when the
    // shown slots already hold it; slot kRemove takes it out of the row. Answers the new last
    // used slot (-1 to 20), or -2 for the empty type, which changes nothing.
    static int reorder(Row& row, int slot, int type, int side);
};
