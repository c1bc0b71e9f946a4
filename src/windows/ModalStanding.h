#pragma once

class QWidget;

// Where a modal window of the program stands: above the program's shown windows, so that a
// floating window cannot cover the dialog everything waits for.
namespace ModalStanding {

// Puts the modal window on the highest layer of the program's shown windows (a floating
// window's, say) and answers the front window of that layer (null when none is shown), for
// which the modal window is to be made transient as it is shown.
QWidget* standAboveProgramWindows(QWidget* modal);

// Makes the modal window transient for front; called as it is shown, since showing a
// parentless window resets it. The window manager keeps it above front.
void keepAbove(QWidget* modal, QWidget* front);

}
