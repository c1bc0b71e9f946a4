#pragma once

#include "items/FolderItem.h"

#include <QString>

// Whether the current user may read, write or search an item or owns it, whether a file may be
// written, whether an item is listed, and whether it lies in one of a set of chosen folders.
namespace FolderitemExt {

inline constexpr int kRead = 4;
inline constexpr int kWrite = 2;
inline constexpr int kExecute = 1;
inline constexpr int kOwner = 8;

// 1 when the user has every right of wanted (bits above), else 0. Only the first class that
// matches counts (owner, then group, then others); 0 whenever the rights cannot be read.
int MPermission(const FolderItem& item, int wanted);
// list: "#vRefNum-dirID#" per chosen folder. True when a folder above item has an entry.
bool MAmIinDirID(const QString& list, const FolderItem& item);
// The entry of MAmIinDirID's list that names item itself.
QString dirIDEntry(const FolderItem& item);
bool Mvisible(const FolderItem& item);

}

namespace FolderitemExt2 {

inline constexpr int kItemMissing = -77777;

// 0 writable; -77777 missing, -45 locked, -5000 no write permission (the lock is tested first).
int isFileSaveable(const FolderItem& item);

}
