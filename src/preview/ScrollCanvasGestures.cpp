/*
 * Decides from held keys, mouse points and tick counts which cursor, drag, zoom or offset applies.
 * The functions keep no state: Keys::now takes a snapshot of the key tracker, and the deciding
 * functions work only on what they are passed.
 */
#include "preview/ScrollCanvasGestures.h"

#include "desktop/KeyTracker.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ScrollCanvasGestures {

namespace {

constexpr qint64 kQuickClickTicks = 30;

int truncated(double value)
{
    // Huge zooms of huge images give sizes beyond int; the offset stays a pixel position.
    if (!std::isfinite(value))
        return value < 0 ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    // Clamped while still a double, because casting a value outside int is undefined.
    return static_cast<int>(std::clamp(std::trunc(value), double(std::numeric_limits<int>::min()),
                                       double(std::numeric_limits<int>::max())));
}

}

Keys Keys::now()
{
    const KeyTracker& tracker = KeyTracker::current();
    Keys keys;
    keys.command = tracker.commandKey();
    keys.option = tracker.optionKey();
    keys.control = tracker.controlKey();
    keys.space = tracker.isKeyDown(Qt::Key_Space);
    return keys;
}

Cursor cursorFor(const Keys& keys, const CursorState& state)
{
    if (state.previewButtonPressed)
        return Cursor::Arrow;
    if (keys.command && keys.space)
        return keys.option ? Cursor::ZoomOut : Cursor::ZoomIn;
    if (keys.command)
        return Cursor::ReadOut;
    // Control is left out because a press with it is a context click, not a grab.
    if (state.panelShowsPercent && !keys.control)
        return state.buttonDown ? Cursor::GrabbingHand : Cursor::OpenHand;
    return Cursor::Arrow;
}

bool showsReadOut(const Keys& keys)
{
    return keys.command && !keys.space;
}

bool isContextClick(Qt::MouseButton button, const Keys& keys)
{
    return button == Qt::RightButton || keys.control;
}

Drag dragFor(const Keys& keys, bool canMoveWithoutSpace, QPoint press, QPoint now)
{
    // Each axis is judged alone and strictly: from a press at x 100, 102 is still at rest and 103
    // is beyond.
    const bool beyond = now.x() > press.x() + 2 || now.x() < press.x() - 2 || now.y() > press.y() + 2
                        || now.y() < press.y() - 2;
    // Tested before the plain Space case, which would otherwise claim every Command-Space drag as
    // a move.
    if (keys.command && keys.space && beyond)
        return Drag::ZoomRect;
    if (keys.space || canMoveWithoutSpace)
        return Drag::MovePicture;
    return Drag::RepaintOnly;
}

Zoom releaseZoom(const Keys& keys, bool noZoom)
{
    if (noZoom || !keys.command || !keys.space)
        return Zoom::None;
    return keys.option ? Zoom::Out : Zoom::In;
}

bool isQuickClick(qint64 pressTicks, qint64 releaseTicks, QPoint press, QPoint release)
{
    return releaseTicks - pressTicks < kQuickClickTicks && press == release;
}

bool inButtonPressArea(QPoint point)
{
    return point.x() > 10 && point.x() < 36 && point.y() > 10 && point.y() < 36;
}

bool inButtonReleaseArea(QPoint point)
{
    return point.x() > 10 && point.x() < 30 && point.y() > 10 && point.y() < 30;
}

// With a 1000 pixel image in a 400 pixel view, delta 250 gives offset -250, delta 700 stops at
// -600 and delta -20 stops at 0.
int movedOffset(int offset, int delta, double imageSize, int viewSize)
{
    // Written as a negation so that a NaN size also keeps the offset.
    if (!(viewSize < imageSize))
        return offset;
    if (delta <= 0)
        return 0;   // left (top) edges meet
    // The sum is made in double, so a large delta cannot overflow int.
    if (imageSize < double(delta) + viewSize)
        return truncated(-(imageSize - viewSize));   // right (bottom) edges meet
    return -delta;
}

}
