#pragma once

#include "items/FolderItem.h"

#include <QString>

// Renaming items to long names in any script. A rename never replaces an item that already has
// the new name: that answers -48 and both stay as they were.
namespace FolderitemExt {

// newItem: the item under its new name, or the item itself when the rename failed; left alone
// (and 0 returned) for a nil or missing item. flag has no effect.
int MsetLongFileName(const FolderItem& item, const QString& newName, bool flag, FolderItem& newItem);
// child: folder's existing child called name (aliases not resolved); 0 or -43.
int FSMakeFSRefUnicodeTB(const FolderItem& folder, const QString& name, FolderItem& child);

}

namespace FolderitemExt2 {

// 0, -43, -48 for a name already taken, -37 for a name over 255 bytes (or over 253 for an item
// with a sidecar, whose "._" name must fit too), -50 for an illegal one.
int FSRename(const FolderItem& item, const QString& newName, FolderItem& newItem);

}
