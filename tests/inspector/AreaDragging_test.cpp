/*
 * Checks the arithmetic behind dragging in the inspector window with plain numbers, without a real
 * window or mouse. pressAt turns a position on a header bar into a gesture; a resize then goes
 * through resizeByBar and the drag line functions, and a tear-off through outsideWindow,
 * tornOffTopLeft and onVisibleScreen. The tests share no state. The longer ones are tables whose
 * rows carry input, expected result and a name for the failure message.
 */
#include "inspector/AreaDragging.h"

#include "windows/WindowPlacement.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

using AreaDragging::Press;
using AreaDragging::Resize;

TEST(AreaDragging, APressOnABarStartsTheGestureOfItsBand)
{
    // A bar 387 wide: menu arrow past 375, drag-out 355..375, window button 337..357,
    // buttons 3 to 5 from 319, 301 and 283, the resize zone left of 301.
    constexpr int W = 387;
    // Neighbouring bands overlap by two pixels, and the band further left wins: 356 lies in both
    // 337..357 and 355..375 and gives WindowButton, while 337 still belongs to button 3, which
    // ends at 339. The rows on these edges fix the order in which the bands are tested.
    const struct {
        const char* name;
        int index;
        int x;
        bool partlyLoaded;
        Press press;
    } cases[] = {
        {"comment bar, far left", 4, 5, false, Press::Resize},
        {"comment bar, last pixel of the resize zone", 4, 300, false, Press::Resize},
        {"comment bar, its comment-strings button", 4, 330, false, Press::Other},
        {"comment bar, window button", 4, 340, false, Press::WindowButton},
        {"comment bar, 337 still its own button", 4, 337, false, Press::Other},
        {"comment bar, overlap of window button and handle", 4, 356, false, Press::WindowButton},
        {"comment bar, drag-out handle", 4, 360, false, Press::TearOff},
        {"comment bar, menu arrow", 4, 380, false, Press::Other},
        {"preview bar, resize zone", 2, 100, false, Press::Resize},
        {"preview bar, quick-preview button inside the zone", 2, 290, false, Press::Other},
        {"preview bar, load marker while partly loaded", 2, 70, true, Press::Other},
        {"preview bar, load marker place when whole", 2, 70, false, Press::Resize},
        {"preview bar, presentation button", 2, 310, false, Press::Other},
        {"preview bar, drag-out handle", 2, 370, false, Press::TearOff},
        {"info bar, resize zone is refused", 3, 100, false, Press::Refused},
        {"info bar, meta-menu button", 3, 305, false, Press::Other},
        {"info bar, window button", 3, 345, false, Press::WindowButton},
        {"info bar, drag-out handle", 3, 365, false, Press::TearOff},
        {"top bar has no resize zone", 1, 100, false, Press::Other},
        {"top bar has no window button", 1, 345, false, Press::Other},
        {"top bar has no drag-out handle", 1, 365, false, Press::Other},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AreaDragging::pressAt(c.index, c.x, W, c.partlyLoaded), c.press);
    }
}

TEST(AreaDragging, AResizeMovesHeightBetweenTheNeighboursOrBeepsOrRefuses)
{
    // An Areas value lists the states of preview, info and comment (0 closed, 1 inside, 2 torn
    // off), then their heights. Info lies above the preview, so moving bar 2 down by 30 turns info
    // from 190 into 220 and the preview from 140 into 110. Both sides must keep at least 20.
    const struct {
        const char* name;
        int move, d;
        AreaDragging::Areas before;
        Resize result;
        AreaDragging::Areas after;
    } cases[] = {
        {"preview bar down 30", 2, 30, {1, 1, 1, 140, 190, 50}, Resize::Moved, {1, 1, 1, 110, 220, 50}},
        {"preview bar up 30", 2, -30, {1, 1, 1, 140, 190, 50}, Resize::Moved, {1, 1, 1, 170, 160, 50}},
        {"preview closed: info and comment", 2, 10, {0, 1, 1, 140, 190, 50}, Resize::Moved, {0, 1, 1, 140, 200, 40}},
        {"info closed: beep", 2, 10, {1, 0, 1, 140, 190, 50}, Resize::NoArea, {1, 0, 1, 140, 190, 50}},
        {"info torn off: beep", 2, 10, {1, 2, 1, 140, 190, 50}, Resize::NoArea, {1, 2, 1, 140, 190, 50}},
        {"preview bar, nothing below: beep", 2, 10, {0, 1, 2, 140, 190, 50}, Resize::NoArea, {0, 1, 2, 140, 190, 50}},
        {"comment bar down 10", 4, 10, {1, 1, 1, 140, 190, 50}, Resize::Moved, {1, 1, 1, 150, 190, 40}},
        {"comment bar, preview torn off: info", 4, -10, {2, 1, 1, 140, 190, 50}, Resize::Moved, {2, 1, 1, 140, 180, 60}},
        {"comment bar, comment closed: beep", 4, 10, {1, 1, 0, 140, 190, 50}, Resize::NoArea, {1, 1, 0, 140, 190, 50}},
        {"comment bar, nothing above: beep", 4, 10, {0, 0, 1, 140, 190, 50}, Resize::NoArea, {0, 0, 1, 140, 190, 50}},
        {"leaves 19 below: refused, no beep", 4, 31, {1, 1, 1, 140, 190, 50}, Resize::TooSmall, {1, 1, 1, 140, 190, 50}},
        {"leaves exactly 20 below", 4, 30, {1, 1, 1, 140, 190, 50}, Resize::Moved, {1, 1, 1, 170, 190, 20}},
        {"leaves 19 above: refused", 2, -171, {1, 1, 1, 140, 190, 50}, Resize::TooSmall, {1, 1, 1, 140, 190, 50}},
        {"leaves exactly 20 above", 2, -170, {1, 1, 1, 140, 190, 50}, Resize::Moved, {1, 1, 1, 310, 20, 50}},
        {"no wrap round near the limits", 2, INT_MAX, {1, 1, 1, 140, 190, 50}, Resize::TooSmall, {1, 1, 1, 140, 190, 50}},
        {"a bar that does not resize", 3, 10, {1, 1, 1, 140, 190, 50}, Resize::NoArea, {1, 1, 1, 140, 190, 50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // resizeByBar changes the heights in place, so it gets a copy and c.before stays intact
        // for the sum below. Rows with NoArea or TooSmall expect the heights untouched.
        AreaDragging::Areas areas = c.before;
        EXPECT_EQ(AreaDragging::resizeByBar(c.move, c.d, areas), c.result);
        EXPECT_EQ(areas.eb2h, c.after.eb2h);
        EXPECT_EQ(areas.eb3h, c.after.eb3h);
        EXPECT_EQ(areas.eb4h, c.after.eb4h);
        // One area's gain is the other's loss.
        EXPECT_EQ(areas.eb2h + areas.eb3h + areas.eb4h, c.before.eb2h + c.before.eb3h + c.before.eb4h);
    }
}

TEST(AreaDragging, TheDragLineStaysInTheWindowAndStopsAboveALowComment)
{
    // The line is held between 100 and 100 + 400 = 500, so 50 comes back as 100 and 900 as 500.
    EXPECT_EQ(AreaDragging::dragLineTop(50, 100, 400), 100);
    EXPECT_EQ(AreaDragging::dragLineTop(300, 100, 400), 300);
    EXPECT_EQ(AreaDragging::dragLineTop(900, 100, 400), 500);
    // Comment 50 high whose field starts at 600: the mouse 35 below the bar's top leaves 15.
    EXPECT_EQ(AreaDragging::commentDragLineY(640, 35, 50, 600), 618);
    // One pixel less leaves 50 - 34 = 16, and the line follows the mouse again; with 15 left it
    // was held at 600 + 18.
    EXPECT_EQ(AreaDragging::commentDragLineY(639, 34, 50, 600), 639);
}

TEST(AreaDragging, ATearOffOpensAtTheDropOnAVisibleScreen)
{
    // Local positions count from 1 here: a window 265 wide contains 1..265, so 0 and 266 are both
    // outside.
    const QSize window(265, 550);
    const struct {
        const char* name;
        QPoint local;
        bool outside;
    } drops[] = {
        {"inside", {100, 100}, false},
        {"top left pixel", {1, 1}, false},
        {"bottom right pixel", {265, 550}, false},
        {"left edge", {0, 100}, true},
        {"above", {100, 0}, true},
        {"right", {266, 100}, true},
        {"below", {100, 551}, true},
    };
    for (const auto& d : drops) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(AreaDragging::outsideWindow(d.local, window), d.outside);
    }
    // The new window opens 12 left of and 12 below the drop point.
    EXPECT_EQ(AreaDragging::tornOffTopLeft({500, 300}), QPoint(488, 312));
    EXPECT_EQ(AreaDragging::ghostSize({240, 210}), QSize(246, 228));

    // The screen's free part starts at y 24. A rectangle inside it keeps its place; one wholly off
    // the screen goes to (10, 54), which is 10 right of and 30 below the free part's corner.
    const WindowPlacement placement({{QRect(0, 0, 1600, 1000), QRect(0, 24, 1600, 976)}});
    EXPECT_EQ(AreaDragging::onVisibleScreen(QRect(QPoint(488, 312), QSize(240, 210)), placement), QPoint(488, 312));
    EXPECT_EQ(AreaDragging::onVisibleScreen(QRect(QPoint(5000, 312), QSize(240, 210)), placement), QPoint(10, 54));
    EXPECT_EQ(AreaDragging::onVisibleScreen(QRect(QPoint(300, -400), QSize(128, 128)), placement), QPoint(10, 54));
}

}
