/*
 * Turns mouse positions and area heights into the decisions behind the bar gestures. pressAt picks
 * the gesture, resizeByBar moves height between two areas, and the other functions place the drag
 * line, the ghost and the torn-off window. Nothing is kept between calls, so the caller holds the
 * state of a gesture; resizeByBar changes the Areas passed in.
 */
#include "inspector/AreaDragging.h"

#include "windows/WindowPlacement.h"

#include <algorithm>

namespace AreaDragging {

namespace {

// The bands from the bar's right end: menu arrow, drag-out handle, window button, buttons 3 to 5.
int bup(int band, int width)
{
    // On a bar 300 wide the bands start at 288, 268, 250, 232, 214 and 196. Most starts are 18
    // apart but a band is 20 wide, so neighbours overlap and the order of the tests decides.
    constexpr int kFromRight[] = {12, 32, 50, 68, 86, 104};
    return width - kFromRight[band];
}

constexpr int kLoadMarker = 65;    // the preview bar's load-data marker

bool inBand(int x, int start)
{
    return x > start && x < start + kButtonWidth;
}

// The buttons a bar of the kind answers itself before the common part.
bool ownButton(int index, int x, int width, bool partlyLoaded)
{
    if (x > bup(0, width))
        return true;
    switch (index) {
    case 2:
        return inBand(x, bup(3, width)) || inBand(x, bup(4, width)) || inBand(x, bup(5, width))
               || (partlyLoaded && inBand(x, kLoadMarker));
    case 3:
        return inBand(x, bup(3, width)) || inBand(x, bup(4, width));
    case 4:
        return inBand(x, bup(3, width));
    default:
        return false;
    }
}

}

// The bar's own buttons are tested first and win where bands overlap. On a preview bar 300 wide, x
// = 251 lies in the bands from 232 and 250 and gives Other, 260 gives WindowButton, 280 TearOff
// and 100 Resize. With partlyLoaded, x = 70 hits the load marker and gives Other instead of
// Resize.
Press pressAt(int index, int x, int width, bool partlyLoaded)
{
    if (ownButton(index, x, width, partlyLoaded))
        return Press::Other;
    if (index != 1 && inBand(x, bup(2, width)))
        return Press::WindowButton;
    if (x < bup(4, width)) {
        if (index == 2 || index == 4)
            return Press::Resize;
        return index == 3 ? Press::Refused : Press::Other;
    }
    if (index != 1 && x > bup(1, width) && x < bup(0, width))
        return Press::TearOff;
    return Press::Other;
}

// Picks the area on each side of the bar, passing over one that is not inside the window, then
// checks both before changing either. With eb3h 100 and eb2h 50, bar 2 moved by 10 gives 110 and
// 40; moved by 35 it would leave 15, so both keep their heights.
Resize resizeByBar(int move, int d, Areas& areas)
{
    int* upper = nullptr;
    int* lower = nullptr;
    if (move == 2) {
        if (areas.ezu3 == 1)
            upper = &areas.eb3h;
        if (areas.ezu2 == 1)
            lower = &areas.eb2h;
        else if (areas.ezu4 == 1)
            lower = &areas.eb4h;
    } else if (move == 4) {
        if (areas.ezu2 == 1)
            upper = &areas.eb2h;
        else if (areas.ezu3 == 1)
            upper = &areas.eb3h;
        if (areas.ezu4 == 1)
            lower = &areas.eb4h;
    }
    if (!upper || !lower)
        return Resize::NoArea;
    // Compared as wide numbers: a stored height near the limits must not wrap round.
    if (qint64(*upper) + d < kMinAreaHeight || qint64(*lower) - d < kMinAreaHeight)
        return Resize::TooSmall;
    *upper += d;
    *lower -= d;
    return Resize::Moved;
}

// A negative height is raised to 0 because std::clamp needs its lower bound not to exceed the
// upper one.
int dragLineTop(int y, int windowTop, int windowHeight)
{
    return std::clamp(y, windowTop, windowTop + std::max(0, windowHeight));
}

// With eb4h 60 and the mouse at 50 in the bar, 10 pixels would remain, so the line stays at
// commentTop + 28.
int commentDragLineY(int y, int mouseInBar, int eb4h, int commentTop)
{
    if (eb4h - mouseInBar < kCommentLineStop)
        return commentTop + eb4h - 32;
    return y;
}

// Coordinates from 1 up to and including the width or height count as inside; 0 is already
// outside.
bool outsideWindow(QPoint local, QSize window)
{
    return local.x() < 1 || local.y() < 1 || local.x() > window.width() || local.y() > window.height();
}

QPoint tornOffTopLeft(QPoint global)
{
    return {global.x() - kGrabOffset + 3, global.y() + 12};
}

QSize ghostSize(QSize ownWindow)
{
    return {ownWindow.width() + 6, ownWindow.height() + 18};
}

QPoint onVisibleScreen(const QRect& frame, const WindowPlacement& placement)
{
    if (placement.onScreen(frame, WindowPlacement::TitleBar::Standard) >= 0)
        return frame.topLeft();
    return placement.fallbackTopLeft();
}

}
