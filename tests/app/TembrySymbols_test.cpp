/*
 * Checks that SymbolsToStandard puts the same row of 26 entries into Masse's shared symbol array
 * and sets the last-item index to 8, whatever both held before and whatever mode is passed.
 */
#include "app/TembrySymbols.h"

#include "settings/Masse.h"

#include <gtest/gtest.h>

#include <array>

TEST(TembrySymbols, StandardSetWhateverTheRowHeldAndTheArgument)
{
    // Nine symbols fill indices 0 to 8, hence the last item 8; the rest hold 999.
    constexpr std::array<int, 26> standard = {35, 3, 12, 31, 32, 33, 40, 29, 41, 999, 999, 999, 999,
                                              999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999, 999};
    const struct {
        const char* name;
        int fill;
        int lastItem;
        int mode;
    } cases[] = {{"empty row", 999, 0, 1}, {"full row", 7, 25, 0}, {"odd last item", -3, 21, 42}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Masse::ESymbolArray.fill(c.fill);
        Masse::ESymbolArrayMM.fill(c.fill);
        Masse::ESymbolLastitem = c.lastItem;
        TembrySymbols().SymbolsToStandard(c.mode);
        EXPECT_EQ(Masse::ESymbolArray, standard);
        EXPECT_EQ(Masse::ESymbolLastitem, 8);
        EXPECT_EQ(Masse::ESymbolArrayMM[0], c.fill);        // the second row is left alone
    }
}
