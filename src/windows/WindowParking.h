#pragma once

class QWidget;

// Window positions as the program sees them. Moving a window to top -5000 "parks" it off
// screen; window managers may refuse such a move, so a parked window is hidden instead and
// keeps reporting top -5000 until it is moved back, when it shows again if it was shown.
namespace WindowParking {

inline constexpr int kParkedTop = -5000;

// Left and top of the window's content area (the parked top while parked).
int windowLeft(const QWidget* w);
int windowTop(const QWidget* w);
// Moves the content area's top-left corner; top -5000 parks the window.
void moveWindow(QWidget* w, int left, int top);
bool isParked(const QWidget* w);
// Visible, or parked while it was visible: what the program means by a shown window.
bool isShown(const QWidget* w);
// Shows the window, or for a parked one remembers to show it when it comes back.
void showWindow(QWidget* w);

}
