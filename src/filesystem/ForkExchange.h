#pragma once

#include "items/FolderItem.h"

// Rewriting a file through a temporary file: its resource fork copied onto the temporary file,
// then the two files' contents exchanged so the result takes the rewritten file's place.
namespace FolderitemExt {

inline constexpr int kForkSourceMissing = -99201;
inline constexpr int kForkDestinationMissing = -99202;
inline constexpr int kForkNotCreated = -99203;
inline constexpr int kExchangeItemMissing = -99250;

// 0 once every resource is copied (or the source has none); otherwise the failure's code, never
// 0: a fork that cannot be read or written is not an empty one.
int CopyResourceForkNative(const FolderItem& source, const FolderItem& destination);
// Swaps a's and b's contents; deleteA then removes the file at a's place (b's old contents).
// b keeps its own Finder metadata, and keeps its resources unless a brought resources of its
// own: an exchange never leaves b without them. Each sidecar stays by its own name throughout,
// so a keeps its own metadata. a and b naming one file answer -50.
int FSExchangeFiles(const FolderItem& a, const FolderItem& b, bool deleteA);

}
