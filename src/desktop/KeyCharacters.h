#pragma once

#include <QString>

// The character a key event stands for in the program's key handlers: the typed text, or for
// the named keys the Mac control character (Return 13, Enter 3, Escape 27, Tab 9, arrows 28-31).
namespace KeyCharacters {

inline constexpr char16_t kReturn = 13;
inline constexpr char16_t kEnter = 3;
inline constexpr char16_t kEscape = 27;
inline constexpr char16_t kTab = 9;

// qtKey is the event's Qt key, text its text (may be empty or a control character).
QString fromKey(int qtKey, const QString& text);

}
