#pragma once

#include <QString>

#include <functional>

class QAction;
class QMenuBar;
class QWidget;

// The application's menu bar, as the application shell built it, and the lookup of its items by
// name (the action's object name), submenus included.
namespace ApplicationMenuBar {

QMenuBar* get();                     // nullptr before the shell has set one
void set(QMenuBar* menuBar);         // not owned; nullptr clears it

// Puts the bar at the top of window, above its content, which moves down by the bar's height
// (the window grows by as much); the window that carried it before gives it up. A bar the
// desktop shows itself (exported application menus) takes no room in the window. Nothing while
// no bar is set.
void carryIn(QWidget* window);
// Takes the bar out of window, which gets its content area back; nothing when window does not
// carry it. A window that carries the bar gives it up before it is destroyed.
void release(QWidget* window);
QWidget* carrier();
// True when a window may take the bar: it stands in no window, or only in a hidden one that
// carried it; false while no bar is set.
bool isFree();

// The item named exactly name, or nullptr.
QAction* findItem(QMenuBar* menuBar, const QString& name);

// The shell's enabling pass, which the bar runs before a menu opens and before a shortcut is
// matched; requestEnabling runs it now (nothing while none is set).
void setEnabler(std::function<void()> enabler);
void requestEnabling();

}
