#pragma once

#include "items/FolderItem.h"

// Whether an item lies on a network volume, where owners and groups name the server's accounts
// and a change of them means nothing here.
namespace RemoteVolume {

// The file system's type of the item (not followed when it is a link), from statfs.
bool holds(const FolderItem& item);
// The network file systems among statfs's magic numbers.
bool isNetworkType(long fileSystemType);

}
