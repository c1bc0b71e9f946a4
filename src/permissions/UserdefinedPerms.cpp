/*
 * Decodes the stored permission sets and appends each one's row and menu text in the same step, so
 * lists that start equally long stay parallel.
 */
#include "permissions/UserdefinedPerms.h"

#include "formats/PermissionSets.h"
#include "foundation/Exc.h"
#include "foundation/vantryFolders.h"

namespace UserdefinedPerms {

int GetUserdefinedPerms(QStringList& rows, QStringList& menuTexts)
{
    try {
        QStringList pieces;
        if (PermissionSets::decode(vantryFolders().getPermSetBytes(), pieces) == 0) {
            for (const PermissionSets::MenuSet& set : PermissionSets::menuSets(pieces)) {
                rows.append(set.row);
                menuTexts.append(set.menuText);
            }
        }
        // The count less one is the last index: three rows give 2, none give -1.
        return int(rows.size()) - 1;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("GetUserdefinedPerms"));
        return int(rows.size()) - 1;
    }
}

}
