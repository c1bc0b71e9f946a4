#pragma once

#include "platform/Installable.h"

#include <QPointer>
#include <QRect>
#include <QWidget>

// The black strip over the desktop's menu bar while a presentation runs on the main screen.
// An X11 desktop has no global menu bar: its height is 0 and the standard cover shows nothing.
class MenuBarCover : public Installable<MenuBarCover> {
public:
    virtual ~MenuBarCover();

    static constexpr int kNoMenuBar = -1;

    // Height of the menu bar at the top of the main screen; 0 when there is none.
    virtual int menuBarHeight() const;
    // Shows the cover over frame: 0, or kNoMenuBar with nothing shown when frame is empty.
    virtual int Create(const QRect& frame);
    virtual void Close();
    virtual bool isShown() const;

    static MenuBarCover& standard();

private:
    QPointer<QWidget> m_window;
};
