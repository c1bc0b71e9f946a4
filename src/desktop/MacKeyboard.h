#pragma once

#include <QList>

// The keys held down at this moment, as ascending Mac key codes (0 to 127). On X11 it asks
// the server for the whole keyboard, so keys pressed while another window had the focus count
// too; elsewhere it asks the key tracker, which cannot tell keypad keys from their twins on
// the main keyboard and reports those as the main keys.
namespace MacKeyboard {

QList<int> keysDown();

}
