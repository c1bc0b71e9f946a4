#pragma once

// The standard row of command buttons.
class TembrySymbols {
public:
    static constexpr int kEmptySlot = 999;
    static constexpr int kStandardLastItem = 8;

    // Fills Masse::ESymbolArray with the standard set and sets Masse::ESymbolLastitem to the
    // last used slot. The argument has no effect.
    void SymbolsToStandard(int mode);
};
