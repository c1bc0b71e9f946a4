#pragma once

class QWidget;

// Window services shared by every window.
namespace WindowModul {

inline bool EeditfieldfocusBol = false;     // true while an edit field has the keyboard focus

// Gives w the user focus and shows it, unless it has the focus already.
void MWfocus(QWidget* w, bool userFocus);

}
