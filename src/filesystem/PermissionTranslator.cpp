/*
 * Turns an item's owner, group and mode into numbers and then into display texts. GetPermission
 * reads the three values, translate puts names and access words to them from the caller's account
 * lists, and Getpermissiontranslation joins the two steps. MfillCurrentUser fills the static user
 * data in PermissionsModul that permission checks compare against.
 */
#include "filesystem/PermissionTranslator.h"

#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "processes/AccountTables.h"
#include "items/ItemSnapshot.h"
#include "processes/Ownership.h"
#include "settings/PermissionsModul.h"

int PermissionTranslator::GetPermission(const FolderItem& item, int& uid, int& gid, int& mode) const
{
    try {
        if (item.isNil() || !item.Exists())
            return ResultCodes::kFileNotFound;
        // Both sources fill the same structure. The mask strips the file type from the snapshot's
        // mode, so 0100644 becomes 0644.
        Ownership::Rights rights;
        // The display's one look at the item holds its owner and mode already.
        if (const ItemSnapshot* snapshot = item.currentSnapshot())
            rights = {snapshot->info.stx_uid, snapshot->info.stx_gid, snapshot->info.stx_mode & 07777u};
        else if (const int error = Ownership::read(item, rights); error != 0)
            return error;
        // The caller's variables are set only here, after every failing path has returned.
        uid = static_cast<int>(rights.uid);
        gid = static_cast<int>(rights.gid);
        mode = static_cast<int>(rights.mode);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("GetPermission"));
        return ResultCodes::kIOError;
    }
}

void PermissionTranslator::MfillCurrentUser()
{
    // The account database's view of the user (getgrouplist), as the menus and the spot name it.
    const AccountTables::CurrentUser me = AccountTables::currentUser();
    PermissionsModul::PermUserID = static_cast<int>(me.uid);
    // MPermission searches this text for a group number between two # signs, so the format must
    // stay in step with that search.
    PermissionsModul::PermGroupsIDAll = AccountTables::groupsIDAll(me.groupIDs);
}

int PermissionTranslator::Getpermissiontranslation(int level, const FolderItem& item, const Accounts& accounts,
                                                   Texts& texts) const
{
    try {
        int uid = 0;
        int gid = 0;
        int mode = 0;
        if (const int error = GetPermission(item, uid, gid, mode); error != 0)
            return error;
        translate(level, item.Directory(), uid, gid, mode, accounts, texts);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Getpermissiontranslation"));
        return ResultCodes::kIOError;
    }
}

void PermissionTranslator::translate(int level, bool isFolder, int uid, int gid, int mode, const Accounts& accounts,
                                     Texts& texts)
{
    // The mode is set at every level; level 0 stops here and leaves the other texts as they were.
    texts.mode = mode;
    if (level == 0)
        return;
    // Puts a name to an id from two parallel lists: an id of 501 that is not listed gives "unknown
    // ID:501".
    const auto named = [](int id, const QList<int>& ids, const QStringList& names) {
        const qsizetype at = ids.indexOf(id);
        return (at >= 0 ? names.value(at) : QStringLiteral("unknown")) + QStringLiteral(" ID:") + QString::number(id);
    };
    // The current user's own name and groups are shown without an ID. isOwner and inGroup are only
    // ever set to true here, so the caller should pass fresh Texts.
    if (uid == accounts.userID) {
        texts.owner = accounts.userName;
        texts.isOwner = true;
    } else {
        texts.owner = named(uid, accounts.allUserIDs, accounts.allUserNames);
    }
    if (const qsizetype mine = accounts.groupIDs.indexOf(gid); mine >= 0) {
        texts.group = accounts.groupNames.value(mine);
        texts.inGroup = true;
    } else {
        texts.group = named(gid, accounts.allGroupIDs, accounts.allGroupNames);
    }
    // Each class takes three bits of the mode: 0754 gives 7, 5 and 4. For a file the last reads
    // "Read only", for a folder "No Access".
    texts.ownerAccess = accessText((mode >> 6) & 7, isFolder);
    texts.groupAccess = accessText((mode >> 3) & 7, isFolder);
    texts.othersAccess = accessText(mode & 7, isFolder);
}

QString PermissionTranslator::accessText(int digit, bool isFolder)
{
    if (isFolder) {
        // A folder needs its search bit (1) to be of use, so 6 and 4 count as no access.
        switch (digit) {
        case 7: return QStringLiteral("Read & Write");
        case 5: return QStringLiteral("Read only");
        case 3: return QStringLiteral("Write only (Drop Box)");
        default: return QStringLiteral("No Access");
        }
    }
    // The execute bit is masked off, so 7 and 6 read alike, as do 5 and 4. Write without read (2
    // or 3) has no text of its own and gives "No Access".
    switch (digit & 6) {
    case 6: return QStringLiteral("Read & Write");
    case 4: return QStringLiteral("Read only");
    default: return QStringLiteral("No Access");
    }
}
