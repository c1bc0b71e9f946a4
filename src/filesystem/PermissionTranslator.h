#pragma once

#include "items/FolderItem.h"

#include <QList>
#include <QString>
#include <QStringList>

// Reads an item's owner, group and mode word, and fills in who the current user is.
class PermissionTranslator {
public:
    // 0 and the three values; -43 for a nil or missing item, else the code of the failed read.
    // The values are left alone on failure.
    int GetPermission(const FolderItem& item, int& uid, int& gid, int& mode) const;

    // PermissionsModul.PermUserID and PermGroupsIDAll from the system's account data.
    static void MfillCurrentUser();

    // The accounts the names come from: the current user and the groups it belongs to, then
    // every user and every group of the account tables, each list in table order.
    struct Accounts {
        int userID = -1;
        QString userName;
        int primaryGroupID = -1;
        QList<int> groupIDs;
        QStringList groupNames;
        QList<int> allUserIDs;
        QStringList allUserNames;
        QList<int> allGroupIDs;
        QStringList allGroupNames;
    };
    struct Texts {
        QString owner, ownerAccess, group, groupAccess, othersAccess;
        int mode = 0;
        bool isOwner = false;
        bool inGroup = false;
    };

    // The item's mode (level 0) and, at level 1, the owner's and group's names and the three
    // access texts. An item whose rights cannot be read answers the read's code and leaves
    // texts alone: its values are unknown, never those of id 0 and mode 0.
    int Getpermissiontranslation(int level, const FolderItem& item, const Accounts& accounts, Texts& texts) const;
    // The same from values already read.
    static void translate(int level, bool isFolder, int uid, int gid, int mode, const Accounts& accounts,
                          Texts& texts);
    // The access text of one class's digit: a folder reads only 7, 5 and 3 as access of
    // their own, anything else only its read and write bits.
    static QString accessText(int digit, bool isFolder);
};
