#pragma once

#include <functional>

class QWidget;

// Where a dialog stands: transient for the window that opened it and in that window's layer,
// so the window manager keeps it above its opener, floating or not; a modal dialog, which
// everything waits for, also in the highest layer of the program's shown windows, so no
// floating window covers it, and among the windows that bypass the window manager (a
// presentation's) on top of those it would lie under. One watcher gives every dialog this
// standing as it shows: a window of dialog type, a modal window, a window with a parent and a
// window named with its opener.
namespace DialogStanding {

// Watches the application's windows from now on; at start, once.
void install();
void uninstall();

// Names the window that opens the dialog (any widget of it) for this showing and the later
// ones; a visible dialog takes its standing at once and comes to the front. A dialog without
// a parent or a named opener was opened by the program's active window, else by its front
// window.
void standAbove(QWidget* dialog, QWidget* opener);
// The same with the opener asked at each showing: for a window the user opens again and again
// that belongs above a window which may be made, or made anew, in between (the main window).
void standAbove(QWidget* dialog, std::function<QWidget*()> opener);
// A window the user opens from anywhere (the Preferences, the Quick Preview) stands above the
// main window, which floats: the window manager keeps it there when the main window is raised.
void standAboveMainWindow(QWidget* window);

// The window the dialog stands above now; null when no window of the program is shown.
QWidget* openerOf(const QWidget* dialog);

}
