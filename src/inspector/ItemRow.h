#pragma once

#include "items/FolderItem.h"

#include <QList>

class list;

// The item row of the main window as one display leaves it: the icon well, the label, the name
// field, the "Open with..." buttons and the enabled state of the icon, icon-family, path and
// drag controls, for a group, for one shown item, or for nothing to show.
namespace ItemRow {

struct Shown {
    FolderItem item;                  // nil in a group display and when nothing is shown
    bool group = false;
    QList<FolderItem> groupItems;     // the group's items in set order; empty otherwise
    int selectionError = 0;           // the fetch's result code behind this display
};

void fill(class list& window, const Shown& shown);

}
