#pragma once

#include "items/FolderItem.h"

#include <QList>
#include <QString>

#include <optional>

// What the info list says of a selection of several items: the label they share and the folder
// they share. The Size row comes from the background count.
namespace MultiSelectionSummary {

// The label index (0 to 7) every item carries, or -1 when they differ. Nil items are passed
// over; the first item's label is the reference (0 when the first item is nil).
int multi_getLabel(const QList<FolderItem>& items);

// The folder the Path area shows: the one the first item lies in, when every item that exists
// and has a folder lies there too (nil when the first item has none and no other has one);
// nothing when they lie in different folders, and then the Path area stays as it was.
std::optional<FolderItem> multi_getPath(const QList<FolderItem>& items);

// The Label row's value: four spaces and the shared label's name, or "-" when they differ.
QString labelText(int label);

// Both at once, for a group whose summary is worked out off the window thread.
struct Summary {
    int label = 0;
    std::optional<FolderItem> path;
};
Summary summarize(const QList<FolderItem>& items);

}
