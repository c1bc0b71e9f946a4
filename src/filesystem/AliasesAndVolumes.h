#pragma once

#include "items/FolderItem.h"

#include <QString>

// Aliases (symbolic links) of folders and disks, resolving an alias with a question when its
// original is gone, and an item's volume with its name and unmounting.
namespace FolderitemExt {

inline constexpr int kAliasTargetMissing = -999000;
inline constexpr int kAliasServerMissing = -999001;
inline constexpr int kNoSuchVolume = -35;   // nsvErr

bool McheckifAliasFolder(const FolderItem& item);
// target: the original (the item itself when it is no alias). When the original cannot be
// reached the user is told, and "Stop" (offered when count > 1) sets stop.
int MresolveAliasfromFDialog(const FolderItem& alias, FolderItem& target, int count, bool& stop);
FolderItem GetVolumeFolderitem(const FolderItem& item);
QString GetVolumeName(const FolderItem& item);
// name has no effect; the volume is found by its number.
int PBUnmountVol(int vRefNum, const QString& name);

}
