#pragma once

// How the main window's areas share a change of its height. Growth goes whole to the first
// area inside the window (info, then preview, then comment); a shrink is taken from them in
// that order, each keeping its minimum. What no area can take is left for the layout, which
// snaps the window to the height its areas need when the resize ends.
namespace ListResizing {

inline constexpr int kCollapsedHeight = 20;     // below it the window shows its title bar only
inline constexpr int kInfoMinimum = 100;
inline constexpr int kPreviewMinimum = 100;
inline constexpr int kCommentMinimum = 70;
inline constexpr int kInside = 1;               // area state: shown inside the main window

struct AreaHeights {
    int info = 0;
    int preview = 0;
    int comment = 0;
    bool operator==(const AreaHeights&) const = default;
};

struct AreaStates {
    int info = 0;
    int preview = 0;
    int comment = 0;
};

// The areas' heights after the window's height changed by delta pixels (negative: smaller).
AreaHeights Mresized(const AreaHeights& heights, const AreaStates& states, int delta);

enum class Outcome {
    kCollapsed,     // nothing happened
    kSameSize,      // the size was seen before: only the size is stored again
    kAdjusted,      // the areas' heights in the settings took the change
};

// The same on the settings: the area heights (eb3h, eb2h, eb4h) by the layout model's states
// (ezu3, ezu2, ezu4) take the change since the last stored size (ew1h, eW1W), which becomes
// height x width.
Outcome Mresized(int height, int width);

}
