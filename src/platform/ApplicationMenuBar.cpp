/*
 * Holds the application's menu bar and its enabling pass as shared state, and finds menu items by
 * object name.
 */
#include "platform/ApplicationMenuBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>

namespace ApplicationMenuBar {

namespace {

// Not owned; it turns null when the bar is destroyed.
QPointer<QMenuBar> g_menuBar;

std::function<void()>& enabler()
{
    static std::function<void()> pass;
    return pass;
}

QAction* findIn(const QList<QAction*>& actions, const QString& name)
{
    // Searches depth first: an action is compared before its submenu is entered, and of several
    // items with the same name the first in menu order wins.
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
void set(QMenuBar* menuBar) { g_menuBar = menuBar; }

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
