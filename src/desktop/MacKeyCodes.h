#pragma once

#include <QKeySequence>
#include <QString>
#include <QtGlobal>

// Mac virtual key codes stay the stored form of keys (hot keys, key lists, menu shortcuts);
// this table turns them into X keysyms, Qt keys and key sequences and back. Carbon modifier
// masks and menu modifier masks likewise.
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

// Menu shortcuts stored as a key code and a menu modifier mask. Command is always held unless
// the mask says otherwise.
inline constexpr int kMenuShiftMask = 1;
inline constexpr int kMenuOptionMask = 2;
inline constexpr int kMenuControlMask = 4;
inline constexpr int kMenuNoCommandMask = 8;

// Empty for a code of no key, or of a modifier key alone.
QKeySequence menuShortcut(int macCode, int menuModifierMask);

// Menu shortcuts stored as text: one character, optionally after a modifier word and a hyphen
// ("O", "shift-P", "Option-G"; the word in any letter case). Command is always held. Empty
// when no key is named ("Option" alone) or the text is not of that form.
QKeySequence menuShortcut(const QString& stored);

}
