/*
 * Keeps a window's parked state in dynamic properties on the widget itself, so the state lives
 * exactly as long as the window. moveWindow() sets and clears it, and the getters answer from it
 * instead of the real geometry and visibility while it is set. A null widget reads as 0 or false,
 * and the other calls ignore it.
 */
#include "windows/WindowParking.h"

#include <QVariant>
#include <QWidget>

namespace WindowParking {

namespace {

constexpr char kParked[] = "parkedWindow";
constexpr char kParkedLeft[] = "parkedLeft";
constexpr char kShowOnReturn[] = "parkedShown";

}

int windowLeft(const QWidget* w)
{
    if (!w)
        return 0;
    return isParked(w) ? w->property(kParkedLeft).toInt() : w->geometry().x();
}

int windowTop(const QWidget* w)
{
    if (!w)
        return 0;
    return isParked(w) ? kParkedTop : w->geometry().y();
}

bool isParked(const QWidget* w)
{
    return w && w->property(kParked).toBool();
}

bool isShown(const QWidget* w)
{
    if (!w)
        return false;
    return isParked(w) ? w->property(kShowOnReturn).toBool() : w->isVisible();
}

void moveWindow(QWidget* w, int left, int top)
{
    if (!w)
        return;
    if (top == kParkedTop) {
        // Only the first parking records visibility; a second one would find the window already
        // hidden and lose it.
        if (!isParked(w)) {
            w->setProperty(kShowOnReturn, w->isVisible());
            w->setProperty(kParked, true);
            w->hide();
        }
        w->setProperty(kParkedLeft, left);
        return;
    }
    // Read before the flag is cleared, because isParked() answers false from then on.
    const bool comesBack = isParked(w) && w->property(kShowOnReturn).toBool();
    w->setProperty(kParked, false);
    // setGeometry places the content area, which is what the program's coordinates mean.
    w->setGeometry(QRect(QPoint(left, top), w->size()));
    if (comesBack)
        w->show();
}

void showWindow(QWidget* w)
{
    if (!w)
        return;
    if (isParked(w))
        w->setProperty(kShowOnReturn, true);
    else
        w->show();
}

}
