#include "filesystem/PermissionTranslator.h"

#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "platform/Ownership.h"
#include "settings/PermissionsModul.h"

int PermissionTranslator::GetPermission(const FolderItem& item, int& uid, int& gid, int& mode) const
{
    try {
        if (item.isNil() || !item.Exists())
            return ResultCodes::kFileNotFound;
        Ownership::Rights rights;
        if (const int error = Ownership::read(item, rights); error != 0)
            return error;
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
    PermissionsModul::PermUserID = static_cast<int>(Ownership::currentUserID());
    QString groups;
    for (const unsigned gid : Ownership::currentGroupIDs())
        groups += QLatin1Char('#') + QString::number(gid) + QLatin1Char('#');
    PermissionsModul::PermGroupsIDAll = groups;
}
