/*
 * Answers what the current user may do with an item, whether it is listed and whether it lies
 * under a chosen folder. MPermission turns owner, group and mode into one digit of rights, using
 * the cached user data in PermissionsModul, and isFileSaveable builds on it. Exceptions caught
 * here are reported and end in the refusing answer.
 */
#include "filesystem/ItemRights.h"

#include "filesystem/FolderitemExt2.h"
#include "filesystem/PermissionTranslator.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "settings/Masse.h"
#include "settings/PermissionsModul.h"

namespace FolderitemExt {

int MPermission(const FolderItem& item, int wanted)
{
    try {
        int uid = 0;
        int gid = 0;
        int mode = 0;
        // Rights we cannot read are rights we do not have.
        if (PermissionTranslator().GetPermission(item, uid, gid, mode) != 0)
            return 0;
        // A negative PermUserID means the user data is not filled in yet; the first question fills
        // it for the later ones.
        if (PermissionsModul::PermUserID < 0)
            PermissionTranslator::MfillCurrentUser();
        // With mode 0640 and kWrite (2) wanted, the owner gets 6 | 8 = 14 and the answer 1, a
        // group member gets 4 and the answer 0. The # on both sides keeps group 20 from matching
        // inside #120#.
        int rights = 0;
        if (uid == PermissionsModul::PermUserID)
            rights = ((mode & 0700) >> 6) | kOwner;
        else if (PermissionsModul::PermGroupsIDAll.contains(QLatin1Char('#') + QString::number(gid) + QLatin1Char('#')))
            rights = (mode & 070) >> 3;
        else
            rights = mode & 07;
        return (wanted & rights) == wanted ? 1 : 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MPermission"));
        return 0;
    }
}

QString dirIDEntry(const FolderItem& item)
{
    return QLatin1Char('#') + QString::number(item.MacVRefNum()) + QLatin1Char('-') + QString::number(item.nodeID())
        + QLatin1Char('#');
}

bool MAmIinDirID(const QString& list, const FolderItem& item)
{
    try {
        if (item.isNil())
            return false;
        const QString volume = QString::number(item.MacVRefNum());
        for (FolderItem current = item; !current.isNil(); current = current.Parent()) {
            // The topmost folder, which has no parent, ends the walk before it is compared.
            if (current.Parent().isNil())
                return false;
            if (list.contains(QLatin1Char('#') + volume + QLatin1Char('-') + QString::number(current.MacDirID()) + QLatin1Char('#')))
                return true;
        }
        return false;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MAmIinDirID"));
        return false;
    }
}

bool Mvisible(const FolderItem& item)
{
    try {
        if (Masse::Eshowinvisibles == 1)
            return true;
        return item.Visible() && !item.Name().startsWith(QLatin1Char('.'));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Mvisible"));
        return false;
    }
}

}

namespace FolderitemExt2 {

int isFileSaveable(const FolderItem& item)
{
    try {
        if (!FSExists(item))
            return kItemMissing;
        if (item.Locked())
            return ResultCodes::kFileLocked;
        // MPermission also answers 0 when the rights cannot be read, so that case comes back as
        // access denied too.
        if (FolderitemExt::MPermission(item, FolderitemExt::kWrite) == 0)
            return ResultCodes::kAccessDenied;
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("isFileSaveable"));
        return kItemMissing;
    }
}

}
