#pragma once

#include "platform/FolderItem.h"

// Who may have QuickTime user data written.
namespace QTUDGlobal {

// The user may write the item, and it is a movie file that is neither a folder nor locked
// (type "MooV" or suffix ".mov"), or a user-data template (type "QTUD" or "XTqt").
bool zisQTUDwritingAllowed(const FolderItem& item);

}
