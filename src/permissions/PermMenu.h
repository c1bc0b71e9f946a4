#pragma once

#include "controls/HCMenu.h"
#include "filesystem/PermissionTranslator.h"

#include <array>
#include <memory>

class PermClass;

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
    // in bold; with addNoEntry a blank entry and "No Entry" (UserInt -1) follow. Without a
    // model unmarked (the list's menu); with one, every owner of its items is marked, with "-"
    // when they differ, and a uniform selection places the entry after the owner at the point.
    std::unique_ptr<HCMenu> GetOwnersMenu(bool addNoEntry, const PermissionTranslator::Accounts& accounts,
                                          const PermClass* marking = nullptr);
    // The same of the groups (UserInt 2), the primary group in bold, a separator before "No Entry".
    std::unique_ptr<HCMenu> GetgroupsMenu(bool addNoEntry, const PermissionTranslator::Accounts& accounts,
                                          const PermClass* marking = nullptr);

    // The access menu of a class of the row (UserInt (class + 1) * 1000, UserData the digit
    // without the execute bit), "Write only (Drop Folder)" only with a folder among the items;
    // marked by markPerms.
    std::unique_ptr<HCMenu> GetPermsMenu(int accessClass, const PermClass& model);
    // Marks the levels the items have (the execute bit ignored), "-" when the class differs
    // between them; unless some digit of the mode differs, the entry after the checked one
    // is placed at the point.
    static void markPerms(int accessClass, HCMenu& menu, const PermClass& model);

    // The spot's super menu for the model: the sets, "Customize...", the owner, group and
    // others rows with their menus, "Apply to enclosed items", "Update System Info" and "Allow
    // Editing". Shown at the screen point; answers the menu holding the chosen enabled entry,
    // or null. The menus live as long as this object.
    HCMenu* HCPermMenu(PermClass* model, int x, int y);
    // Builds the super menu without showing it.
    HCMenu* buildSuperMenu(PermClass& model);

    std::unique_ptr<HCMenu> menu;
    HCMenu* submenu1 = nullptr;
    HCMenu* submenu2 = nullptr;
    std::array<HCMenu*, 3> submode{};

    // The stored sets (UserInt UserdefinedPerms::kSetTag, UserString the row, text the
    // stored menu text), enabled while editing is unlocked and items are shown; then
    // "Customize...", always enabled.
    std::unique_ptr<HCMenu> GetUserdefinedMenu(bool hasSelection);
    // The access menu of a list cell, the same for every class: the four levels, a separator
    // and "No Entry" (value -1), each with UserInt 1000; no marks.
    std::unique_ptr<HCMenu> GetPermsMenuWOMark(int accessClass);
};
