/*
 * Lists the screens' rectangles and shifts a pop-up that would cross the right or bottom edge of
 * its screen.
 */
#include "desktop/Screens.h"

#include <QGuiApplication>
#include <QScreen>

namespace Screens {

QList<QRect> available()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->geometry());
    return areas;
}

// newTop and newLeft are written only when that direction moves, so the caller fills them in
// first.
bool placePopUp(const QList<QRect>& screens, int top, int left, int& newTop, int& newLeft, QSize size)
{
    for (const QRect& screen : screens) {
        const bool inside = left > screen.left() && left < screen.left() + screen.width()
            && top > screen.top() && top < screen.top() + screen.height();
        if (!inside)
            continue;
        bool changed = false;
        const int bottom = screen.top() + screen.height();
        const int right = screen.left() + screen.width();
        if (top + size.height() > bottom) {
            // On a screen 1080 high starting at 0, top 1000 and height 200 give newTop 880.
            newTop = qMax(screen.top(), bottom - size.height());
            changed = true;
        }
        if (left + size.width() > right) {
            newLeft = qMax(screen.left(), right - size.width());
            changed = true;
        }
        return changed;
    }
    return false;
}

}
