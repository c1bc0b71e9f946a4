#pragma once

#include "items/FolderItem.h"

#include <QList>
#include <QString>

// Moving items to the Trash with a question per failure, deleting a file or a whole folder
// tree, locking and unlocking, and emptying a resource fork. Volumes are never touched.
namespace FolderitemExt {

// What an operation the user ended ("Stop" in one of its alerts, or the cancel keys) answers.
inline constexpr int kUserCanceled = -128;

// 0, or -128 when the user chose "Stop". context is not used.
int MMoveToTrash(const QList<FolderItem>& items, int context);
// 0 or the Trash's error; msg gets the text for a known error.
int MAEMotoTrashEXEC(const FolderItem& item, QString& msg);
// Deletes a file, or a folder with everything in it (last child first). Links are deleted,
// never followed, and a folder on which another volume is mounted is never entered. Stops at
// the first failure with its code and the item in failed; -1 when cancelled. travel is passed
// down the recursion only.
int FSDeleteDirectory(const FolderItem& item, FolderItem& failed, bool unlock, bool travel);
int FFSpDelete(const FolderItem& item, bool unlock);
int FSLock(const FolderItem& item);
int FSUnLock(const FolderItem& item);
// Empties the resource fork and clears the custom-icon flag.
int MdeleteResourceFork(const FolderItem& item);

}
