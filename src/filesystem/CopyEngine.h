#pragma once

#include "filesystem/TrashAndDelete.h"
#include "items/FolderItem.h"

#include <QList>

// Putting a list of items somewhere: moving or copying them into a folder, making aliases of
// them there, duplicating them in their own folders, or moving them to the Trash. Every
// question is asked item by item on the way; an existing item is only ever replaced after the
// user said so, and only once the new one is safely in its place.
namespace FolderitemExt {

// Modes (and the states the engine passes through).
inline constexpr int kChooseByKeys = 0;   // Option and Command: aliases, Option: copy, else move
inline constexpr int kMoveInto = 1;
inline constexpr int kCopyInto = 2;
inline constexpr int kMakeAliases = 3;
inline constexpr int kDuplicate = 4;      // no destination
inline constexpr int kMoveToTrash = 5;    // no destination
inline constexpr int kCopyUnchecked = 6;  // a drop box, or a copy into an item's own folder

// 0 when it ran to its end and its final step succeeded; -128 when the user chose "Stop" or
// held the cancel keys; -1 when a check refused the whole operation; the final step's failure
// otherwise. items is worked on in place. context travels to the final step unused.
int McopyTo(const FolderItem& destination, QList<FolderItem>& items, int context, int mode);
// The copy step: copies every item into destination (or, for kDuplicate, beside itself).
// An item whose name is taken gets a free "copy" name in kDuplicate and kCopyUnchecked and is
// refused (-48) in kCopyInto: only McopyTo, after asking, replaces. Each failure is reported
// with "Continue" and "Stop"; the first failure's code is returned (-128 after "Stop").
int McopyToEXEC(int state, const FolderItem& destination, const QList<FolderItem>& items, bool flag, int context);
// Moves the item into folder on the same volume; never replaces. 0, -43, or the failure's code.
int FSMoveObject(const FolderItem& item, const FolderItem& folder);
// Aliases (symbolic links) of the items in destination, named "<name> alias"; failures are shown.
int McopyToMakeAlias(const FolderItem& destination, const QList<FolderItem>& items);

}
