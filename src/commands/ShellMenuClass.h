#pragma once

#include "items/FolderItem.h"

#include <memory>

class HCMenu;

// The menu of the user's shell scripts: the entries of the "Shell Scripts" folder beside the
// application, its subfolders as submenus. Built anew for every use from what the folder holds.
class ShellMenuClass {
public:
    static constexpr int kShellScriptCode = 123;     // the dispatcher's code of a script run

    // Every script an item with its text, the code in UserInt and the script in Userf. A
    // missing folder gives an empty menu, an empty one the single disabled item
    // "No Shell Scripts available". Links to folders stay items; submenus stop 8 levels down.
    std::unique_ptr<HCMenu> shellmenu();

    // Pops the menu up with its top left corner at the screen point; the chosen script, or
    // nil when nothing (or an item without a file) was chosen.
    FolderItem shellscriptmenu(int x, int y);
};
