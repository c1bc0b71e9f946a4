#pragma once

#include <QList>

class QWidget;

// The program's windows as the X server stacks them, the windows that bypass the window
// manager among them: each stands where the root's child that holds it (its frame, or the
// window itself) stands. The window manager's own list leaves out the bypassing windows.
namespace ScreenStacking {

// The given windows frontmost first; windows not on the screen at the end.
QList<QWidget*> frontToBack(const QList<QWidget*>& windows);

// Waits until window stands in front of every other, as the X server stacks them; the window
// manager restacks a moment after a window is shown or raised.
bool waitInFront(QWidget* window, const QList<QWidget*>& others);

}
