#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class WindowPlacement;

// The arithmetic of the main window's area bars: which gesture a press starts, the heights a
// resize moves between two areas, where the drag line and the ghost stand and where a torn-off
// area's window opens. Plain numbers; AreaBarDragging applies them.
namespace AreaDragging {

inline constexpr int kButtonWidth = 20;       // a bar button's band
inline constexpr int kGrabOffset = 15;        // the ghost's and the torn-off window's grab point
inline constexpr int kMinAreaHeight = 20;     // no resize leaves an area lower
inline constexpr int kCommentLineStop = 16;   // the drag line stops above this much comment

// What a press on a bar of the main window starts. Other: a button of the bar's own (menu,
// auto-play, anchors, ...), or nothing; Refused: the press is turned down.
enum class Press { Other, WindowButton, Resize, TearOff, Refused };

// The press at x on the bar of area index (1 top, 2 preview, 3 info, 4 comment) that is width
// wide; partlyLoaded: the preview's text or hex view holds only part of its file, so the
// preview bar shows its load-data marker.
Press pressAt(int index, int x, int width, bool partlyLoaded);

// The areas as a resize sees them: states (0 closed, 1 inside, 2 own window) and heights.
struct Areas {
    int ezu2 = 0, ezu3 = 0, ezu4 = 0;
    int eb2h = 0, eb3h = 0, eb4h = 0;
};
enum class Resize {
    Moved,       // the height moved from one area to the other
    NoArea,      // one side of the bar has no area inside the window: beep
    TooSmall,    // an area would fall below kMinAreaHeight: nothing, no beep
};
// The bar of the preview (2) or comment (4) moved by d pixels, down positive.
Resize resizeByBar(int move, int d, Areas& areas);

// The top of the drag line for the mouse at y, kept inside the window's content from top to
// top + height (screen coordinates).
int dragLineTop(int y, int windowTop, int windowHeight);
// While the comment bar is dragged: the line stops where the comment would keep fewer than
// kCommentLineStop pixels. mouseInBar is the mouse's y in the bar, commentTop the comment
// field's top in screen coordinates; answers the line's y before dragLineTop, or y itself.
int commentDragLineY(int y, int mouseInBar, int eb4h, int commentTop);

// A release at local (window content coordinates) lies outside a window of that size.
bool outsideWindow(QPoint local, QSize window);
// The torn-off window's content top-left for the mouse at global.
QPoint tornOffTopLeft(QPoint global);
// The ghost's size for an own window of that size.
QSize ghostSize(QSize ownWindow);
// Where a window whose content would stand at frame opens: there when it counts as on a
// screen, else at the fallback place of a lost window.
QPoint onVisibleScreen(const QRect& frame, const WindowPlacement& placement);

}
