/*
 * Computes window positions from a fixed list of screens, touching no widgets. Free areas decide
 * whether a window counts as on screen and where it may go, while full screen rectangles only
 * decide which screen a point belongs to. The title bar's allowance turns content coordinates into
 * frame coordinates, so a top passed in or returned is a content top.
 */
#include "windows/WindowPlacement.h"

#include <algorithm>
#include <utility>

namespace {

struct Allowance {
    int above;    // frame above the content top
    int below;    // content that must stay above the bottom of the free area
};

constexpr Allowance allowanceOf(WindowPlacement::TitleBar titleBar)
{
    switch (titleBar) {
    case WindowPlacement::TitleBar::None: return {0, 18};
    case WindowPlacement::TitleBar::FixedDocument: return {26, 0};
    case WindowPlacement::TitleBar::Standard: return {20, 0};
    }
    return {20, 0};
}

// Both ends count: a span from 0 with length 1920 accepts 0 and 1920.
bool withinSpan(int value, int start, int length)
{
    return value >= start && value <= start + length;
}

}

WindowPlacement::WindowPlacement(QList<ScreenArea> screens) : m_screens(std::move(screens)) {}

int WindowPlacement::onScreen(const QRect& content, TitleBar titleBar, int frameAbove) const
{
    const Allowance allowance = allowanceOf(titleBar);
    // A frame of 0 is a real measurement; only a negative value selects the allowance.
    const int above = frameAbove >= 0 ? frameAbove : allowance.above;
    const int left = content.x();
    const int frameTop = content.y() - above;
    const int width = content.width();
    // First the top-left corner; only then a window whose left edge lies off to the left. Both
    // keep the title bar on the screen: a window manager lets it go above the free area, where
    // nothing can grab it any more.
    for (int i = 0; i < m_screens.size(); ++i) {
        const QRect& a = m_screens[i].available;
        if (frameTop >= a.y() && frameTop + allowance.below <= a.y() + a.height()
            && withinSpan(left, a.x(), a.width()))
            return i;
    }
    // Needs its own pass: with screen 0 at x 0 and screen 1 spanning -1920 to 0, a window at left
    // -100 and 400 wide belongs to screen 1, but a single loop would stop at screen 0 for its
    // right edge, 300.
    for (int i = 0; i < m_screens.size(); ++i) {
        const QRect& a = m_screens[i].available;
        if (frameTop >= a.y() && frameTop + allowance.below <= a.y() + a.height()
            && (withinSpan(left, a.x(), a.width()) || withinSpan(left + width, a.x(), a.width())))
            return i;
    }
    return -1;
}

QPoint WindowPlacement::fallbackTopLeft() const
{
    // Without screens the empty rectangle starts at 0, 0, which gives the place 10, 30.
    const QRect a = m_screens.isEmpty() ? QRect() : m_screens.first().available;
    return {a.x() + 10, a.y() + 30};
}

QPoint WindowPlacement::besideTopLeft(const QRect& other, QSize size, TitleBar titleBar,
                                      const QList<QRect>& taken) const
{
    constexpr int kGap = 10;
    // screenAt() answers 0 even for an empty list, so the indexing below relies on this check.
    if (m_screens.isEmpty())
        return fallbackTopLeft();
    const Allowance allowance = allowanceOf(titleBar);
    const QRect a = m_screens[screenAt(other.center())].available;
    // Level with the other window, but low enough for the frame to fit: with the free area at y 0
    // and a standard title bar, a top of 5 becomes 20.
    const int firstTop = std::max(other.y(), a.y() + allowance.above);
    const auto fits = [&](int left, int top) {
        return left >= a.x() && left + size.width() <= a.x() + a.width()
            && top + std::max(size.height(), allowance.below) <= a.y() + a.height();
    };
    for (const int left : {other.x() + other.width() + kGap, other.x() - kGap - size.width()}) {
        int top = firstTop;
        // Each window met pushes the place below it; every one can do so once.
        for (qsizetype moves = 0; moves <= taken.size(); ++moves) {
            const QRect place(left, top - allowance.above, size.width(), size.height() + allowance.above);
            const auto met = std::find_if(taken.begin(), taken.end(), [&](const QRect& r) {
                return place.intersects(r.adjusted(0, -allowance.above, 0, 0));
            });
            if (met == taken.end())
                break;
            // A standard window meeting one at y 100 with height 200 gets top 330, so its frame
            // starts at 310, 10 below. The top only grows, so a window passed is not met again.
            top = met->y() + met->height() + kGap + allowance.above;
        }
        if (fits(left, top))
            return {left, top};
    }
    return fallbackTopLeft();
}

bool WindowPlacement::pullBack(int top, int left, QSize size, int& newTop, int& newLeft) const
{
    for (const ScreenArea& screen : m_screens) {
        const QRect& a = screen.available;
        // The first screen holding the corner decides alone; a corner on no free area leaves the
        // outputs untouched.
        if (!holdsStrictly(a, {left, top}))
            continue;
        bool moved = false;
        if (top + size.height() > a.y() + a.height()) {
            newTop = a.y() + a.height() - size.height();
            moved = true;
        }
        if (left + size.width() > a.x() + a.width()) {
            newLeft = a.x() + a.width() - size.width();
            moved = true;
        }
        return moved;
    }
    return false;
}

int WindowPlacement::screenAt(QPoint point) const
{
    for (int i = 0; i < m_screens.size(); ++i) {
        if (holdsStrictly(m_screens[i].full, point))
            return i;
    }
    return 0;
}

bool WindowPlacement::holdsStrictly(const QRect& rect, QPoint point)
{
    // Points on an edge are outside. The far edges use x plus width because QRect::right() lies
    // one less.
    return point.x() > rect.x() && point.x() < rect.x() + rect.width()
        && point.y() > rect.y() && point.y() < rect.y() + rect.height();
}
