#pragma once

#include <QtGlobal>

// Mac virtual key codes stay the stored form of keys (hot keys, key lists); this table turns
// them into X keysyms and Qt keys and back. Carbon modifier masks likewise.
namespace MacKeyCodes {

inline constexpr int kCommandKey = 55;
inline constexpr int kShiftKey = 56;
inline constexpr int kCapsLockKey = 57;
inline constexpr int kOptionKey = 58;
inline constexpr int kControlKey = 59;
inline constexpr int kEscapeKey = 53;

inline constexpr int kCommandMask = 256;     // Ctrl here
inline constexpr int kShiftMask = 512;
inline constexpr int kOptionMask = 2048;     // Alt here
inline constexpr int kControlMask = 4096;    // Meta (Super) here

inline constexpr int kLastKeyCode = 127;

// 0 when the code stands for no key of a PC keyboard.
quint32 keysymFor(int macCode);
// Qt::Key value, 0 when none; keypad keys also need Qt::KeypadModifier to be told apart.
int qtKeyFor(int macCode);
bool isKeypadKey(int macCode);

// -1 when no Mac code stands for the key.
int macCodeForKeysym(quint32 keysym);
int macCodeForQtKey(int qtKey, bool keypad);

// Carbon modifier mask to Qt::KeyboardModifiers and back (bits other than the four ignored).
int qtModifiersFor(int carbonMask);
int carbonMaskFor(int qtModifiers);

}
