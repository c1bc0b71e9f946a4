#include "commands/TembrySymbols.h"

#include "settings/Masse.h"

#include <algorithm>
#include <vector>

namespace {

// Button types of the standard set, slot by slot.
constexpr int kStandardSet[] = {
    35,     // "History back"
    3,      // "Edit..."
    12,     // "Create Preview(s)"
    31,     // "Previous Item"
    32,     // "Next Item"
    33,     // "Choose item"
    40,     // "Start Presentation"
    29,     // "Use Standard"
    41,     // "Lossless JPEG Transformation"
};
static_assert(std::size(kStandardSet) == TembrySymbols::kStandardLastItem + 1);

}

void TembrySymbols::SymbolsToStandard(int /*mode*/)
{
    Row row;
    row.fill(kEmptySlot);
    std::copy(std::begin(kStandardSet), std::end(kStandardSet), row.begin());
    CommandButtonRow::current().setESymbolArray(row);
    Masse::ESymbolLastitem = kStandardLastItem;
}

void TembrySymbols::SymbolsDeleteAll(int /*mode*/)
{
    Row row;
    row.fill(kEmptySlot);
    CommandButtonRow::current().setESymbolArray(row);
    // The overflow menu reads up to the last used slot: an empty row has none.
    Masse::ESymbolLastitem = -1;
}

void TembrySymbols::startCheck(bool rowRead)
{
    if (!rowRead || Masse::ESymbolLastitem < -1 || Masse::ESymbolLastitem > kLastShownSlot)
        TembrySymbols().SymbolsToStandard(1);
}

int TembrySymbols::reorder(Row& row, int slot, int type, int side)
{
    if (type == kEmptySlot)
        return -2;
    std::vector<int> work(row.begin(), row.end());
    int found = 1000;
    for (int i = 0; i <= kLastShownSlot; ++i) {
        if (work[std::size_t(i)] == type) {
            found = i;
            work.erase(work.begin() + i);
            break;
        }
    }

    if (slot == kRemove) {
        work.push_back(kEmptySlot);
    } else {
        slot = std::clamp(slot, 0, kLastShownSlot);
        int at = slot;
        if (work[std::size_t(slot)] != kEmptySlot) {
            if (side == 1)
                at = found > slot && slot + 1 <= kLastShownSlot ? slot + 1 : slot;
            else
                at = found < slot ? std::max(slot - 1, 0) : slot;
        } else if (side == 0 && found <= slot) {
            at = std::max(slot - 1, 0);
        } else {
            // An empty slot further right: the type goes behind the used slots.
            for (int i = 0; i <= kLastShownSlot; ++i) {
                if (work[std::size_t(i)] == kEmptySlot) {
                    at = i;
                    break;
                }
            }
        }
        work.insert(work.begin() + at, type);
    }

    // A type new to the row grew it by one; the spare end takes the loss.
    work.resize(kSlots);
    std::copy(work.begin(), work.end(), row.begin());

    int used = 0;
    while (used < kSlots && row[std::size_t(used)] != kEmptySlot)
        ++used;
    return std::min(used - 1, int(kLastShownSlot));
}
