#pragma once

#include <QString>

class QMenuBar;

// The handlers of the menu bar's items, one per item name, named "<item name>_Action". File
// commands go by their caption to the file-command dispatcher, editing commands to the editor
// that has the focus, window commands to whoever owns the work. Each answers false, so the
// framework's own action for the item still follows.
namespace AppMenuHandlers {

// Connects every named item of the bar to its handler (names compared without letter case).
// Runs once, after the bar exists.
void ApplicationAddMenuHandlers(QMenuBar* bar);

// Whether choosing the item would carry anything out now: false for items whose command lives
// in a part of the program that is not there.
bool canRun(const QString& itemName);

// Runs the handler registered for the item name; false when there is none.
bool runHandler(const QString& itemName);


}
