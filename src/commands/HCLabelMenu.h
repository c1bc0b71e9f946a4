#pragma once

#include "items/FolderItem.h"

#include <QString>

#include <memory>

class HCMenu;

// The menu of the Finder labels: "Without", a separator and the seven labels in the order red,
// orange, yellow, green, blue, purple, grey, each entry tagged "changeLabel" with its label
// number. It only offers the choice; its callers apply it.
class HCLabelMenu {
public:
    // A menu for one use, not shown, the entry of label number key marked (none for -1).
    std::unique_ptr<HCMenu> labelmenu(int key);
    // For one item (nil for none): its label marked, popped up at the screen point; the chosen
    // label as decimal text, "-1" when nothing was chosen.
    QString ShowLabelMenu(int x, int y, const FolderItem& item);
};
