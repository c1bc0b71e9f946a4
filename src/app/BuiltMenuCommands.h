#pragma once
#include "inspector/InspectorShell.h"


// Which of the menus' commands the program carries out as built: the application object answers
// hasMenuCommand from here, and every control that sends a command (the menu bar, the file
// command menu, the command buttons) stays disabled while its command is not among them.
namespace BuiltMenuCommands {

bool has(InspectorShell::MenuCommand command);

}
