#pragma once

#include "controls/HCMenu.h"
#include "filesystem/PermissionTranslator.h"

#include <memory>

// Builds the pop-up menus of the permission row and of the set editor's list as HCMenu
// models, without showing them. Each entry carries the tag the dispatcher or the list acts on;
// the dispatcher reads the tag before any text, so a set named like a command stays a set.
class PermMenu {
public:
    // UserInt of an access level: 1000 owner, 2000 group, 3000 others; UserData the digit.
    static constexpr int kAccessTag = 1000;
    static constexpr int kNoEntryTag = -1;

    static constexpr int kOwnerTag = 1;
    static constexpr int kGroupTag = 2;

    // Every user of the tables in table order (UserInt 1, UserData the id), the current user
    // in bold; with addNoEntry a blank entry and "No Entry" (UserInt -1) follow. Unmarked: the
    // list's menu.
    std::unique_ptr<HCMenu> GetOwnersMenu(bool addNoEntry, const PermissionTranslator::Accounts& accounts);
    // The same of the groups (UserInt 2), the primary group in bold, a separator before "No Entry".
    std::unique_ptr<HCMenu> GetgroupsMenu(bool addNoEntry, const PermissionTranslator::Accounts& accounts);

    // The stored sets (UserInt UserdefinedPerms::kSetTag, UserString the row, text the
    // stored menu text), enabled while editing is unlocked and items are shown; then
    // "Customize...", always enabled.
    std::unique_ptr<HCMenu> GetUserdefinedMenu(bool hasSelection);
    // The access menu of a list cell, the same for every class: the four levels, a separator
    // and "No Entry" (value -1), each with UserInt 1000; no marks.
    std::unique_ptr<HCMenu> GetPermsMenuWOMark(int accessClass);
};
