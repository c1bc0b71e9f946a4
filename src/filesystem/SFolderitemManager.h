#pragma once

#include "filesystem/SFolderitem.h"
#include "items/FolderItem.h"

#include <cstdint>

// One-call catalog questions and changes on an item, each through a wrapper of its own.
namespace SFolderitemManager {

SFolderitem MakeSFolderitem(const FolderItem& item);
// The name's extension with its dot ("" for a folder or a name without one). On failure
// suffix is left as it was.
int MGetOSXSuffix(const FolderItem& item, QString& suffix);
// The name without its extension and the extension with its dot; both unchanged on failure.
int MGetshortfilename(const FolderItem& item, QString& name, QString& suffix);
// The attribute date as local TotalSeconds; 0 when it cannot be read.
double AttributeModDateTS(const FolderItem& item);
// The attribute date is the kernel's: "now" makes it stamp the present moment; an earlier
// moment cannot be written, so the item does not count as changed by it. Both answer 0.
int SetAttributeChangedToNow(const FolderItem& item);
int SetAttributeChangedToNowEarlier(const FolderItem& item);
// 0 to 7; -43 when the item is missing.
int MGetLabel(const FolderItem& item);
// The Finder flags as the item has them (alias and invisible bits included); 0 when missing.
int MgetFileFlags(const FolderItem& item);
int SFdeleteAllPreviews(const FolderItem& item);

}
