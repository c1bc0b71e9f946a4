#include "desktop/ApplicationMenuBar.h"

#include <QAction>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWidget>

#include <algorithm>

namespace ApplicationMenuBar {

namespace {

QPointer<QMenuBar> g_menuBar;
QPointer<QWidget> g_carrier;
int g_room = 0;    // the height the carrier gave the bar

// Keeps the bar as wide as the window that carries it.
class WidthFollower : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && watched == g_carrier && g_menuBar && g_room > 0)
            g_menuBar->setGeometry(0, 0, g_carrier->width(), g_room);
        return false;
    }
};

WidthFollower& widthFollower()
{
    static WidthFollower follower;
    return follower;
}

// Moves the window's own content down by dy and changes its height (and its height limits) by
// as much, so the content area keeps its size.
void makeRoom(QWidget* window, int dy)
{
    for (QObject* child : window->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && !widget->isWindow() && widget != g_menuBar)
            widget->move(widget->x(), widget->y() + dy);
    }
    const int minimum = std::max(window->minimumHeight() + dy, 0);
    const int maximum = window->maximumHeight();
    const int height = window->height();
    // In the order that never puts the limits the wrong way round, even for a fixed height.
    if (dy < 0)
        window->setMinimumHeight(minimum);
    if (maximum < QWIDGETSIZE_MAX)
        window->setMaximumHeight(std::max(maximum + dy, 0));
    if (dy > 0)
        window->setMinimumHeight(minimum);
    window->resize(window->width(), height + dy);
}

std::function<void()>& enabler()
{
    static std::function<void()> pass;
    return pass;
}

QAction* findIn(const QList<QAction*>& actions, const QString& name)
{
    for (QAction* action : actions) {
        if (action->objectName() == name)
            return action;
        if (QMenu* menu = action->menu())
            if (QAction* found = findIn(menu->actions(), name))
                return found;
    }
    return nullptr;
}

}

QMenuBar* get() { return g_menuBar; }
void set(QMenuBar* menuBar)
{
    if (g_carrier)
        release(g_carrier);
    g_menuBar = menuBar;
}

void carryIn(QWidget* window)
{
    if (!g_menuBar || !window || window == g_carrier)
        return;
    release(g_carrier);
    g_carrier = window;
    g_menuBar->setParent(window);
    window->installEventFilter(&widthFollower());
    // Exported to the desktop's own menu bar: the window only tells the desktop whose menus
    // they are.
    if (g_menuBar->isNativeMenuBar())
        return;
    g_room = g_menuBar->sizeHint().height();
    makeRoom(window, g_room);
    g_menuBar->setGeometry(0, 0, window->width(), g_room);
    g_menuBar->show();
}

void release(QWidget* window)
{
    if (!window || window != g_carrier)
        return;
    window->removeEventFilter(&widthFollower());
    if (g_menuBar) {
        g_menuBar->hide();
        g_menuBar->setParent(nullptr);
    }
    if (g_room > 0)
        makeRoom(window, -g_room);
    g_room = 0;
    g_carrier = nullptr;
}

QWidget* carrier() { return g_carrier; }

bool isFree()
{
    if (!g_menuBar)
        return false;
    QWidget* holder = g_menuBar->parentWidget();
    return !holder || (holder == g_carrier && !holder->isVisible());
}

QAction* findItem(QMenuBar* menuBar, const QString& name)
{
    return menuBar ? findIn(menuBar->actions(), name) : nullptr;
}

void setEnabler(std::function<void()> pass)
{
    enabler() = std::move(pass);
}

void requestEnabling()
{
    if (enabler())
        enabler()();
}

}
