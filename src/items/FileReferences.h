#pragma once

#include "items/FolderItem.h"
#include "platform/MemoryBlock.h"

#include <cstdint>

// The File Manager's opaque item reference (FSRef, 80 bytes) as we define it, and the folders
// it leads back to. Linux cannot open a folder by its node ID, so every folder a reference or
// an FSSpec was made for is remembered by (volume, folder ID) while the program runs; a
// volume's root (ID 2) is always known. Our FSRef, big-endian:
//
//    0  "PnFR"        4  vRefNum i16     6  name bytes in the hint u8     7  1 = hint is whole
//    8  node ID u64  16  containing folder's ID u64 (1 for a volume's root)
//   24  the native name's leading bytes, at most 56, zero-padded
namespace FileReferences {

inline constexpr int kRefSize = 80;

// The item's reference; nil for a nil or missing item.
MemoryBlock makeRef(const FolderItem& item);
// 0 and the item, or -43 when it is gone, -120 when its folder is not known, -50 for a
// block that is no reference of ours.
int resolveRef(const MemoryBlock& ref, FolderItem& item);

// Remembers an existing folder so folderOf() finds it again.
void remember(const FolderItem& folder);
// The folder with that ID on that volume (2: the volume itself) when it is known and still
// has that ID; nil otherwise. Only the ID's low 32 bits are compared, as an FSSpec keeps them.
FolderItem folderOf(int vRefNum, std::uint32_t dirID);
// The mounted volume with that number, or nil.
FolderItem volumeOf(int vRefNum);

}
