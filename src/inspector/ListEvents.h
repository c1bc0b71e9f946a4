#pragma once

#include <Qt>

#include <functional>

class QKeySequence;
class QPoint;
class StandardWin;

// What the main window does with the mouse and keys that none of its controls takes.
namespace ListEvents {

// A click on the window's background: the window takes the focus, a hidden program shows
// again, and unless the areas are being laid out anew a contextual click opens the menu of
// the item set (contextMenu, at the global position) and no control keeps the keyboard focus.
void mousedown(StandardWin& window, Qt::MouseButton button, Qt::KeyboardModifiers modifiers, const QPoint& global,
               const std::function<void(const QPoint&)>& contextMenu);

// The main window's contextual menu of the item set, installed by the command floor; unset,
// a contextual click only focuses.
inline std::function<void(const QPoint& global)> contextMenu;

// A key the window's controls left, as the file command menu would show it: that menu's
// command runs; installed by the command floor. True when the key was one of its commands.
inline std::function<bool(const QKeySequence& key)> fileCommandKey;

// The mouse left the window: unless a dialog of the program is open, the tooltip goes and the
// drag re-entrancy flag is cleared a little later.
void MouseExit();

// Control-click (Meta here) or the secondary button.
bool isContextualClick(Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

}
