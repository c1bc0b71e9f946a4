#pragma once

#include <QString>

#include <functional>

class QAction;
class QMenuBar;

// The application's menu bar, as the application shell built it, and the lookup of its items by
// name (the action's object name), submenus included.
namespace ApplicationMenuBar {

QMenuBar* get();                     // nullptr before the shell has set one
void set(QMenuBar* menuBar);         // not owned; nullptr clears it

// The item named exactly name, or nullptr.
QAction* findItem(QMenuBar* menuBar, const QString& name);

// The shell's enabling pass, which the bar runs before a menu opens and before a shortcut is
// matched; requestEnabling runs it now (nothing while none is set).
void setEnabler(std::function<void()> enabler);
void requestEnabling();

}
