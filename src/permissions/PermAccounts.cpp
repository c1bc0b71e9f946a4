/*
 * Gathers the current user and the system's users and groups into one cached value. current fills
 * the cache on first use; refresh reads everything anew and replaces it in place, so references
 * handed out earlier see the new contents.
 */
#include "permissions/PermAccounts.h"

#include "foundation/Exc.h"
#include "processes/AccountTables.h"

#include <optional>

namespace PermAccounts {

namespace {

std::optional<PermissionTranslator::Accounts>& cache()
{
    static std::optional<PermissionTranslator::Accounts> accounts;
    return accounts;
}

PermissionTranslator::Accounts read()
{
    PermissionTranslator::Accounts a;
    const AccountTables::CurrentUser me = AccountTables::currentUser();
    a.userID = int(me.uid);
    a.userName = me.name;
    a.primaryGroupID = int(me.gid);
    for (const unsigned gid : me.groupIDs)
        a.groupIDs.append(int(gid));
    a.groupNames = me.groupNames;
    for (const AccountTables::Account& user : AccountTables::users()) {
        // IDs and names are appended in pairs, so equal indexes belong together.
        a.allUserIDs.append(int(user.id));
        a.allUserNames.append(user.name);
    }
    for (const AccountTables::Account& group : AccountTables::groups()) {
        a.allGroupIDs.append(int(group.id));
        a.allGroupNames.append(group.name);
    }
    return a;
}

}

const PermissionTranslator::Accounts& current()
{
    if (!cache())
        refresh();
    return *cache();
}

void refresh()
{
    try {
        cache() = read();
    } catch (...) {
        // After a failed read the previous tables stay; if there are none, an empty set is stored
        // so current has a value to return.
        Exc::MR(std::current_exception(), QStringLiteral("PermAccounts.refresh"));
        if (!cache())
            cache() = PermissionTranslator::Accounts();
    }
}

}
