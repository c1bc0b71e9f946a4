#pragma once

#include "items/FolderItem.h"

#include <QList>

// The file manager's selection and windows, as the program asks for them: the selection comes
// from the selection mailbox its actions fill, windows open through the file manager service.
namespace TembryAEModul {

// Appends the selected items (0), or with nothing selected the folder the file manager shows,
// else the desktop folder (2). waitLong mattered for a remote answer; the mailbox is local.
int AEGetFinderSelection(QList<FolderItem>& items, bool waitLong);
void AESelectinFinder(const FolderItem& item, int timeout);
void AESelectinFinderARR(const QList<FolderItem>& items, int timeout);
// Sort key of the item sorter (1 name ... 5 kind, 7 comment) and direction (0 normal, 1 reversed).
void ASGetFinderSorting(int& column, int& direction);
bool ASisFrontInsL();
void ASMakeNewFinderwindow();

}
