#pragma once

#include "platform/FolderItem.h"

// Reads an item's owner, group and mode word, and fills in who the current user is.
class PermissionTranslator {
public:
    // 0 and the three values; -43 for a nil or missing item, else the code of the failed read.
    // The values are left alone on failure.
    int GetPermission(const FolderItem& item, int& uid, int& gid, int& mode) const;

    // PermissionsModul.PermUserID and PermGroupsIDAll from the system's account data.
    static void MfillCurrentUser();
};
