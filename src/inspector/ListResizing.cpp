/*
 * Spreads a change in window height over the info, preview and comment areas. One overload is pure
 * arithmetic on the values it is given; the other feeds it the stored settings and writes the
 * results back.
 */
#include "inspector/ListResizing.h"

#include "inspector/AreaLayoutModel.h"
#include "settings/Masse.h"

#include <algorithm>
#include <array>

namespace ListResizing {

namespace {

struct AreaSlot {
    int* height;
    int state;
    int minimum;
};

}

AreaHeights Mresized(const AreaHeights& heights, const AreaStates& states, int delta)
{
    AreaHeights result = heights;
    // Order matters: it is the order in which the areas give and take.
    const std::array<AreaSlot, 3> areas = {{
        {&result.info, states.info, kInfoMinimum},
        {&result.preview, states.preview, kPreviewMinimum},
        {&result.comment, states.comment, kCommentMinimum},
    }};
    if (delta > 0) {
        const auto first = std::find_if(areas.begin(), areas.end(),
                                        [](const AreaSlot& area) { return area.state == kInside; });
        if (first != areas.end())
            *first->height += delta;
        return result;
    }
    int left = -delta;
    // With heights 150, 120 and 70, all inside, and a shrink of 80, info gives 50 and preview 20,
    // both ending at 100. Comment is already at 70, so 10 stay untaken.
    for (const AreaSlot& area : areas) {
        if (left == 0)
            break;
        if (area.state != kInside)
            continue;
        const int before = *area.height;
        // An area already below its minimum is raised to it, which adds to what the next gives.
        *area.height = std::max(before - left, area.minimum);
        left -= before - *area.height;
    }
    return result;
}

Outcome Mresized(int height, int width)
{
    // Returning before the size is stored keeps the last full height: going from 600 to 15 and
    // back to 600 gives no change to share out.
    if (height < kCollapsedHeight)
        return Outcome::kCollapsed;
    Outcome outcome = Outcome::kSameSize;
    if (height != Masse::ew1h || width != Masse::eW1W) {
        const AreaLayoutModel& layout = AreaLayoutModel::current();
        const AreaHeights after = Mresized({Masse::eb3h, Masse::eb2h, Masse::eb4h},
                                           {layout.ezu3(), layout.ezu2(), layout.ezu4()}, height - Masse::ew1h);
        Masse::eb3h = after.info;
        Masse::eb2h = after.preview;
        Masse::eb4h = after.comment;
        outcome = Outcome::kAdjusted;
    }
    Masse::ew1h = height;
    Masse::eW1W = width;
    return outcome;
}

}
