#pragma once

#include "items/FolderItem.h"

#include <QString>

// Alias data: a text from which an item is found again after it was renamed or moved within
// its volume. Each text names a path-only descriptor held open on the item, which follows it
// wherever it goes on that volume; the kernel tells its present path. At most kMaxOpen
// descriptors stay open, the oldest closed first, so a set of any size never runs out of
// them; a text whose descriptor was closed falls back to the device, inode and last path it
// records (the same path, or a new name in the same folder).
namespace ItemAliases {

inline constexpr int kMaxOpen = 512;

// "" for a nil or missing item.
QString make(const FolderItem& item);
// The item the text names now; nil when it was deleted, went to another volume or cannot be
// found, and for a text that is no alias data.
FolderItem resolve(const QString& alias);
// Closes the text's descriptor; the text still resolves through its fallback.
void release(const QString& alias);
// Descriptors held open at present.
int openCount();

}
