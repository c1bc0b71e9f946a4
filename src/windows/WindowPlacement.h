#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// A screen as placement sees it: the whole screen and the part panels leave free.
struct ScreenArea {
    QRect full;
    QRect available;
};

// Where windows may stand: on-screen tests with the title-bar allowances, the fallback place
// for a lost window and pulling pop-ups back onto their screen. Plain numbers, no windows.
class WindowPlacement {
public:
    // How much window frame stands above the content and how much must stay above the bottom.
    enum class TitleBar {
        None,             // no system title bar: 0 above, 18 must stay above the bottom
        FixedDocument,    // a document window that cannot be resized: 26 above
        Standard,         // every other window: 20 above
    };

    explicit WindowPlacement(QList<ScreenArea> screens);

    // Index of the first screen the window's content rectangle counts as on, -1 for none. The
    // frame above the content counts with it: frameAbove when the window manager told it,
    // else the title bar's allowance.
    int onScreen(const QRect& content, TitleBar titleBar, int frameAbove = -1) const;
    // Where a window that lies on no screen goes: 10 right and 30 down in screen 0's free area.
    QPoint fallbackTopLeft() const;
    // Pulls a pop-up whose top-left lies on a screen back inside that screen's free area.
    // Only the outputs that had to change are written; true when any did.
    bool pullBack(int top, int left, QSize size, int& newTop, int& newLeft) const;
    // Where a window of the given content size first opens next to another window's content:
    // right of it, else left of it, with the title bar on the other window's screen, below
    // the windows already standing there (their content rectangles in taken); the fallback
    // place when no side has room.
    QPoint besideTopLeft(const QRect& other, QSize size, TitleBar titleBar, const QList<QRect>& taken = {}) const;
    // Index of the first screen that holds the point strictly, 0 when none does.
    int screenAt(QPoint point) const;

    static bool holdsStrictly(const QRect& rect, QPoint point);

private:
    QList<ScreenArea> m_screens;
};
