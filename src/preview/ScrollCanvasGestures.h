#pragma once

#include <QPoint>
#include <Qt>

// What the picture view makes of a press, a drag, a release and a plain move: the keys held at
// that moment decide. Plain functions, so the view only asks and acts.
namespace ScrollCanvasGestures {

// The keys held right now: Command (Ctrl), Option (Alt), Control (Meta) and the Space bar.
struct Keys {
    bool command = false;
    bool option = false;
    bool control = false;
    bool space = false;

    static Keys now();   // from the application's key tracker, not from the event
};

enum class Cursor { Arrow, ZoomIn, ZoomOut, ReadOut, GrabbingHand, OpenHand };

struct CursorState {
    bool previewButtonPressed = false;
    bool panelShowsPercent = false;   // the zoom panel exists and shows a percentage
    bool buttonDown = false;
};

// The view's cursor; the first matching row wins.
Cursor cursorFor(const Keys& keys, const CursorState& state);

// Command without Space: the image-info window shows and follows the mouse.
bool showsReadOut(const Keys& keys);

// A press with the secondary button, or with Control held.
bool isContextClick(Qt::MouseButton button, const Keys& keys);

enum class Drag { ZoomRect, MovePicture, RepaintOnly };

// Command and Space beyond 2 pixels from the press point drag a zoom rectangle; otherwise Space,
// or a host that lets a plain drag move, moves the picture.
Drag dragFor(const Keys& keys, bool canMoveWithoutSpace, QPoint press, QPoint now);

enum class Zoom { None, In, Out };

// A Command-Space release zooms one step about the point, out with Option.
Zoom releaseZoom(const Keys& keys, bool noZoom);

// Released less than 30 ticks after the press and exactly at the press point.
bool isQuickClick(qint64 pressTicks, qint64 releaseTicks, QPoint press, QPoint release);

// The preview button in the top-left corner: presses and hovering count inside 10 < x, y < 36,
// a release fires it only inside 10 < x, y < 30.
bool inButtonPressArea(QPoint point);
bool inButtonReleaseArea(QPoint point);

// One direction of moving the picture: the new offset for a mouse delta (press point minus
// image offset, minus the mouse) so that the image follows the mouse and never leaves a gap at
// either end. An image not larger than the view keeps its offset.
int movedOffset(int offset, int delta, double imageSize, int viewSize);

}
