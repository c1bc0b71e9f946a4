#pragma once

#include "items/FolderItem.h"

#include <QList>
#include <QString>

// The file commands run directly, item after item, over the current item set (every item when
// it is shown as a group, else the current item alone): the file-manager and file-system
// actions of one item at a time, and deleting, moving to the Trash and duplicating the items.
// Long runs show the main window's progress bar, stop between items on Escape or Ctrl+. and
// let the windows redraw after every item.
namespace FileActions {

// The label number "Label" gives; MfileCLabel sets it just before its run.
inline int Elabel = 0;

// "Label", "Finder Info", "Open ", "Resolve Alias", "Print Document", "Delete Resource",
// "Add to Favorites", "Eject Volume"; any other text only looks whether the items exist.
// 0 the run ended (also when items were missing or the user stopped it in an alert of the
// launch or the alias), -2 an action was not possible on some item, -1 the run was stopped.
int Mfileexe(const QString& command);
void MfileCLabel(int label);
// "Delete", "Move to Trash" or "Duplicate" over the run's items.
void MfileGetfolderitemsfromWindow(const QString& command);

// The items a run works on, in the set's order; empty without an item set.
QList<FolderItem> runItems();
// items without those that lie inside another of them: they go with that one.
QList<FolderItem> outermost(const QList<FolderItem>& items);

}
