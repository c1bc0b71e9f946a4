#pragma once

#include <QString>

// The application's menu-enabling pass: which items of the menu bar are enabled and visible,
// and the captions and shortcuts that change while the program runs. It works from the
// shared state alone (dialog lock, start-up flag, focused editors, item set, presentation,
// hot-key texts); a command nothing carries out yet stays disabled.
namespace MenuEnabling {

// Runs the pass on the application's menu bar; the focused edit field's pass and the icon
// pass follow it.
void EnableMenuItems();

// What a hot key adds to its item's caption.
QString hotKeySuffix(const QString& hotKeyText);

// Makes the pass the one the menu bar runs.
void install();

}
