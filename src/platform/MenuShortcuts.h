#pragma once

#include <QKeySequence>

// Menu shortcuts stored the Mac way: a virtual key code and a menu modifier mask
// (1 Shift, 2 Option, 4 Control, 8 no Command key). Command is Ctrl, Option Alt, Control Meta.
namespace MenuShortcuts {

inline constexpr int kShiftMask = 1;
inline constexpr int kOptionMask = 2;
inline constexpr int kControlMask = 4;
inline constexpr int kNoCommandMask = 8;

// The Qt key for a virtual key code; Qt::Key_unknown for a code without a row.
Qt::Key keyForVirtualCode(int virtualKeyCode);

// The shortcut a menu item shows; empty when the key code is unknown.
QKeySequence fromMacKey(int virtualKeyCode, int modifierMask);

}
