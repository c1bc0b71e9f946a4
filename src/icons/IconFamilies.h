#pragma once

#include "formats/IconFamily.h"

class FolderItem;

// Where the icon tools get icon families: an item's own (its custom icon, else one made from the
// icon the desktop shows for it) and the one stored in an icon file.
namespace IconFamilies {

// The sizes a family made from a shown icon carries, in 32 bits with 8-bit masks.
inline constexpr int kMadeSizes[] = {128, 48, 32, 16};
// Icon files larger than this are not read.
inline constexpr qint64 kMaxIconFile = 16 * 1024 * 1024;

// A name ending in ".icns", in any case.
bool isIconFile(const FolderItem& item);
// The item's custom icon, else its shown icon at kMadeSizes: 0, -43 for a nil or missing item,
// kResourceNotFound when neither gives a picture.
int ofItem(const FolderItem& item, IconFamily& out);
// The family an icon file holds: 0, -43, the read's code, or kDamagedFork for other bytes.
int ofIconFile(const FolderItem& item, IconFamily& out);
// An icon file's family for an icon file, else the item's own, as the icon-family window shows it.
int shownBy(const FolderItem& item, IconFamily& out);

}
