#include "permissions/PermMenu.h"

#include "foundation/Exc.h"
#include "permissions/UserdefinedPerms.h"
#include "settings/Masse.h"
#include "settings/PermissionsModul.h"

namespace {

void append(HCMenu& menu, const QString& text)
{
    menu.Items.push_back(std::make_unique<ConItem>(text));
}

}

namespace {

std::unique_ptr<HCMenu> accountsMenu(const QList<int>& ids, const QStringList& names, int tag, int boldID,
                                     bool addNoEntry, const QString& beforeNoEntry)
{
    auto menu = std::make_unique<HCMenu>();
    for (qsizetype i = 0; i < names.size(); ++i) {
        append(*menu, names[i]);
        ConItem& item = menu->x();
        item.UserInt = tag;
        item.UserData = ids.value(i);
        if (ids.value(i) == boldID)
            item.Style = QStringLiteral("bold");
    }
    if (addNoEntry) {
        append(*menu, beforeNoEntry);
        append(*menu, QStringLiteral("No Entry"));
        menu->x().UserInt = PermMenu::kNoEntryTag;
    }
    return menu;
}

}

std::unique_ptr<HCMenu> PermMenu::GetOwnersMenu(bool addNoEntry, const PermissionTranslator::Accounts& accounts)
{
    try {
        return accountsMenu(accounts.allUserIDs, accounts.allUserNames, kOwnerTag, accounts.userID, addNoEntry,
                            QString());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermMenu.GetOwnersMenu"));
        return nullptr;
    }
}

std::unique_ptr<HCMenu> PermMenu::GetgroupsMenu(bool addNoEntry, const PermissionTranslator::Accounts& accounts)
{
    try {
        return accountsMenu(accounts.allGroupIDs, accounts.allGroupNames, kGroupTag, accounts.primaryGroupID,
                            addNoEntry, QStringLiteral("-"));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermMenu.GetgroupsMenu"));
        return nullptr;
    }
}

std::unique_ptr<HCMenu> PermMenu::GetUserdefinedMenu(bool hasSelection)
{
    try {
        auto menu = std::make_unique<HCMenu>();
        menu->FontSize = Masse::Emenufontsize;
        QStringList rows;
        QStringList texts;
        const int last = UserdefinedPerms::GetUserdefinedPerms(rows, texts);
        for (int i = 0; i <= last; ++i) {
            append(*menu, texts.value(i));
            ConItem& item = menu->x();
            item.UserInt = UserdefinedPerms::kSetTag;
            item.UserString = rows.value(i);
            item.Enabled = hasSelection && PermissionsModul::PermisUnlocked;
        }
        append(*menu, QStringLiteral("Customize..."));
        return menu;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermMenu.GetUserdefinedMenu"));
        return nullptr;
    }
}

std::unique_ptr<HCMenu> PermMenu::GetPermsMenuWOMark(int accessClass)
{
    Q_UNUSED(accessClass)   // one menu serves every class of the list
    try {
        struct Level {
            const char* text;
            int value;
            int icon;
        };
        static constexpr Level kLevels[] = {
            {"Read & Write", 6, 461},
            {"Read only", 4, 463},
            {"Write only (Drop Folder)", 2, 462},
            {"None", 0, 464},
            {"-", 0, 0},
            {"No Entry", -1, 468},
        };
        auto menu = std::make_unique<HCMenu>();
        menu->FontSize = Masse::Emenufontsize;
        for (const Level& level : kLevels) {
            append(*menu, QString::fromUtf8(level.text));
            if (menu->x().Text == QLatin1String("-"))
                continue;
            ConItem& item = menu->x();
            item.UserInt = kAccessTag;
            item.UserData = level.value;
            item.IconID = level.icon;
        }
        return menu;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermMenu.GetPermsMenuWOMark"));
        return nullptr;
    }
}
