#include "app/TembrySymbols.h"

#include "settings/Masse.h"

#include <algorithm>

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
    auto& row = Masse::ESymbolArray;
    std::fill(row.begin(), row.end(), kEmptySlot);
    std::copy(std::begin(kStandardSet), std::end(kStandardSet), row.begin());
    Masse::ESymbolLastitem = kStandardLastItem;
}
