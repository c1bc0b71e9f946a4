#pragma once

#include "platform/FolderItem.h"

// Who may have QuickTime user data written.
namespace QTUDGlobal {

// The user may write the item, and it is a movie file that is neither a folder nor locked
// (type "MooV" or suffix ".mov"), or a user-data template (type "QTUD" or "XTqt").
bool zisQTUDwritingAllowed(const FolderItem& item);
// The item can carry user data at all: a movie file that is no folder (type "MooV" or suffix
// ".mov"), or a user-data template (type "QTUD" or "XTqt"); rights and lock aside.
bool isQTUDwritableFile(const FolderItem& item);

}
