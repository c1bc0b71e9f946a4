/*
 * Builds menus for owners, groups, access levels and stored sets as HCMenu objects whose entries
 * carry a tag and a value for whoever acts on the choice. With a PermClass the menus also mark
 * what its items currently have; without one they serve the set list unmarked. buildSuperMenu
 * builds the owner, group and access menus first, hangs them under its own rows and finally
 * adjusts enabling and indentation in one pass. HCPermMenu opens the result. The builders answer
 * null after reporting an exception, so a caller has to check before use.
 */
#include "permissions/PermMenu.h"

#include "foundation/Exc.h"
#include "permissions/PermAccounts.h"
#include "permissions/PermClass.h"
#include "permissions/UserdefinedPerms.h"
#include "settings/Masse.h"
#include "settings/PermissionsModul.h"
#include "settings/StringKonstanten.h"

namespace {

void append(HCMenu& menu, const QString& text)
{
    menu.append(std::make_unique<ConItem>(text));
}

}

namespace {

// The ids the model's items have, with whether they differ; null for an unmarked menu.
struct Marking {
    // Points into the model's own list, so the model must outlive the building of the menu.
    const QList<int>* itemIDs = nullptr;
    bool mixed = false;
};

std::unique_ptr<HCMenu> accountsMenu(const QList<int>& ids, const QStringList& names, int tag, int boldID,
                                     bool addNoEntry, const QString& beforeNoEntry, const Marking& marking)
{
    auto menu = std::make_unique<HCMenu>();
    int marked = 0;
    // Names and ids are parallel lists and the names set the number of entries. value() answers 0
    // for an id past the end instead of reading out of range.
    for (qsizetype i = 0; i < names.size(); ++i) {
        append(*menu, names[i]);
        ConItem& item = menu->x();
        item.setUserInt(tag);
        item.setUserData(ids.value(i));
        if (ids.value(i) == boldID)
            item.setStyle(QStringLiteral("bold"));
        if (marking.itemIDs && marking.itemIDs->contains(ids.value(i))) {
            item.setChecked(true);
            // With differing items several accounts can be marked, each with "-"; a check mark
            // stands only for an account shared by them all.
            item.setMark(marking.mixed ? QStringLiteral("-") : StringKonstanten::kCheckMark);
            marked = int(i);
        }
    }
    // For ids 0, 501, 502 and the uniform owner 501, marked is 1 and 2 is passed on. When no id
    // matches, marked stays 0 and 1 is passed.
    if (marking.itemIDs && !marking.mixed)
        menu->setSelectedItem(marked + 1);
    if (addNoEntry) {
        // The entry before "No Entry" gets no tag; the caller chooses its text, blank for owners
        // and "-" for groups.
        append(*menu, beforeNoEntry);
        append(*menu, QStringLiteral("No Entry"));
        menu->x().setUserInt(PermMenu::kNoEntryTag);
    }
    return menu;
}

}

std::unique_ptr<HCMenu> PermMenu::GetOwnersMenu(bool addNoEntry, const PermissionTranslator::Accounts& accounts,
                                                const PermClass* marking)
{
    try {
        // Without a model itemIDs stays null, which turns off both the marks and the placing of
        // the menu.
        const Marking marks = marking ? Marking{&marking->alluid, marking->uidmixed} : Marking{};
        return accountsMenu(accounts.allUserIDs, accounts.allUserNames, kOwnerTag, accounts.userID, addNoEntry,
                            QString(), marks);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermMenu.GetOwnersMenu"));
        return nullptr;
    }
}

std::unique_ptr<HCMenu> PermMenu::GetgroupsMenu(bool addNoEntry, const PermissionTranslator::Accounts& accounts,
                                                const PermClass* marking)
{
    try {
        const Marking marks = marking ? Marking{&marking->allgid, marking->gidmixed} : Marking{};
        return accountsMenu(accounts.allGroupIDs, accounts.allGroupNames, kGroupTag, accounts.primaryGroupID,
                            addNoEntry, QStringLiteral("-"), marks);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermMenu.GetgroupsMenu"));
        return nullptr;
    }
}

std::unique_ptr<HCMenu> PermMenu::GetUserdefinedMenu(bool hasSelection)
{
    try {
        auto menu = std::make_unique<HCMenu>();
        menu->setFontSize(Masse::Emenufontsize);
        QStringList rows;
        QStringList texts;
        const int last = UserdefinedPerms::GetUserdefinedPerms(rows, texts);
        // The answer is used as the last index, not as a count, so a negative one adds no sets.
        for (int i = 0; i <= last; ++i) {
            append(*menu, texts.value(i));
            ConItem& item = menu->x();
            item.setUserInt(UserdefinedPerms::kSetTag);
            // The entry carries the whole stored row, so the choice can be applied without looking
            // the set up by its text.
            item.setUserString(rows.value(i));
            item.setEnabled(hasSelection && PermissionsModul::PermisUnlocked);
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
        // The separator's value and icon are placeholders that the loop skips. The -1 of "No
        // Entry" is an ordinary value here and ends up in the cell as the text "-1".
        static constexpr Level kLevels[] = {
            {"Read & Write", 6, 461},
            {"Read only", 4, 463},
            {"Write only (Drop Folder)", 2, 462},
            {"None", 0, 464},
            {"-", 0, 0},
            {"No Entry", -1, 468},
        };
        auto menu = std::make_unique<HCMenu>();
        menu->setFontSize(Masse::Emenufontsize);
        for (const Level& level : kLevels) {
            append(*menu, QString::fromUtf8(level.text));
            if (menu->x().Text() == QLatin1String("-"))
                continue;
            ConItem& item = menu->x();
            item.setUserInt(kAccessTag);
            item.setUserData(level.value);
            item.setIconID(level.icon);
        }
        return menu;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermMenu.GetPermsMenuWOMark"));
        return nullptr;
    }
}

namespace {

struct AccessLevel {
    const char* text;
    int value;
    int icon;
};
// Digits are sums of read 4 and write 2. All are even because the execute bit, 1, is left out;
// markPerms depends on that.
constexpr AccessLevel kAccessLevels[] = {
    {"Read & Write", 6, 461},
    {"Read only", 4, 463},
    {"Write only (Drop Folder)", 2, 462},
    {"None", 0, 464},
};

}

std::unique_ptr<HCMenu> PermMenu::GetPermsMenu(int accessClass, const PermClass& model)
{
    try {
        auto menu = std::make_unique<HCMenu>();
        menu->setFontSize(Masse::Emenufontsize);
        for (const AccessLevel& level : kAccessLevels) {
            // The drop folder level is left out unless a folder is among the items, so "None" is
            // then entry 2 instead of 3.
            if (level.value == 2 && !model.isfolder)
                continue;
            append(*menu, QString::fromUtf8(level.text));
            ConItem& item = menu->x();
            // The class is folded into the tag: owner 0 gives 1000, group 1 gives 2000, others 2
            // gives 3000.
            item.setUserInt((accessClass + 1) * kAccessTag);
            item.setUserData(level.value);
            item.setIconID(level.icon);
        }
        // Marking walks the entries of the menu, so it has to follow the loop that adds them.
        markPerms(accessClass, *menu, model);
        return menu;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermMenu.GetPermsMenu"));
        return nullptr;
    }
}

void PermMenu::markPerms(int accessClass, HCMenu& menu, const PermClass& model)
{
    // The class indexes the model's arrays of three, so anything else has to stop here.
    if (accessClass < 0 || accessClass > 2)
        return;
    int checked = 0;
    for (std::size_t e = 0; e < menu.Items().size(); ++e) {
        ConItem& item = *menu.Items()[e];
        item.setFont(Masse::EsystemFont);
        const int v = item.UserData().toInt();
        for (int i = 0; i < model.allModeInt[accessClass].size(); ++i) {
            // Items not read have no digit to show.
            if (model.allread.value(i) != 0 || model.farr.value(i).isNil())
                continue;
            const int d = model.allModeInt[accessClass][i];
            // Accepts the level with or without the execute bit: 5 matches "Read only" (4), 7
            // matches "Read & Write" (6) and 1 matches "None" (0). As levels are even, a digit
            // fits no more than one of them.
            if (d != v && d != v + 1)
                continue;
            item.setChecked(true);
            // mmixed concerns this class alone, whereas modeMixed below concerns the whole mode. A
            // class can therefore be uniform and show a check mark while the menu is still not
            // placed by it.
            if (model.mmixed[accessClass]) {
                item.setMark(QStringLiteral("-"));
            } else {
                item.setMark(StringKonstanten::kCheckMark);
                checked = int(e);
            }
        }
    }
    // With "Read only" checked at index 1, 2 is passed on. If no readable item matched, checked is
    // still 0 and 1 is passed.
    if (!model.modeMixed)
        menu.setSelectedItem(checked + 1);
}

HCMenu* PermMenu::buildSuperMenu(PermClass& model)
{
    const PermissionTranslator::Accounts& accounts = PermAccounts::current();
    // Replaces the menu of an earlier call, so pointers obtained from that one must not be used
    // any more.
    menu = std::make_unique<HCMenu>();
    menu->setFontSize(Masse::Emenufontsize);
    std::unique_ptr<HCMenu> owners = GetOwnersMenu(false, accounts, &model);
    std::unique_ptr<HCMenu> groups = GetgroupsMenu(false, accounts, &model);
    std::array<std::unique_ptr<HCMenu>, 3> modes;
    for (int c = 0; c < 3; ++c)
        modes[c] = GetPermsMenu(c, model);
    // The plain pointers are taken before the owning ones are moved into the entries further down;
    // afterwards owners, groups and modes are empty.
    submenu1 = owners.get();
    submenu2 = groups.get();
    for (int c = 0; c < 3; ++c)
        submode[c] = modes[c].get();
    for (HCMenu* sub : {submenu1, submenu2, submode[0], submode[1], submode[2]})
        sub->setFontSize(Masse::Emenufontsize);

    const auto add = [this](const QString& text) -> ConItem& {
        append(*menu, text);
        return menu->x();
    };
    const auto withSubmenu = [](ConItem& item, std::unique_ptr<HCMenu> sub) {
        item.setHierarchical(true);
        item.setHierMenu(std::move(sub));
    };
    add(QStringLiteral("User defined")).setEnabled(false);
    QStringList rows;
    QStringList texts;
    const int last = UserdefinedPerms::GetUserdefinedPerms(rows, texts);
    for (int i = 0; i <= last; ++i) {
        ConItem& set = add(texts.value(i));
        set.setUserInt(UserdefinedPerms::kSetTag);
        set.setUserString(rows.value(i));
        set.setEnabled(model.hasselection() && PermissionsModul::PermisUnlocked);
    }
    add(QStringLiteral("-"));
    add(QStringLiteral("Customize..."));
    add(QStringLiteral("-"));
    add(QStringLiteral("Standard")).setEnabled(false);

    bool mine = false;
    const QString ownerText = model.GetOwnername(mine);
    ConItem& owner = add(QStringLiteral("Owner: ") + ownerText);
    owner.setEnabled(model.OwnerEnabled());
    if (mine)
        owner.setStyle(QStringLiteral("bold"));
    owner.setUserData(-1);
    withSubmenu(owner, std::move(owners));
    // Moves the class's menu into its row, so it can be called only once per class. Indent level 2
    // also keeps these rows out of the indentation pass at the end.
    const auto accessRow = [&](int c) {
        int icon = 0;
        ConItem& row = add(QStringLiteral(" ") + model.PermString(c, icon));
        row.setIndentLevel(2);
        row.setIconID(icon);
        row.setUserData(-1);
        withSubmenu(row, std::move(modes[c]));
    };
    accessRow(0);
    const QString groupText = model.GetGroupname(mine);
    ConItem& group = add(QStringLiteral("Group: ") + groupText);
    group.setEnabled(model.GroupEnabled());
    if (mine)
        group.setStyle(QStringLiteral("bold"));
    group.setUserData(-1);
    withSubmenu(group, std::move(groups));
    accessRow(1);
    add(QStringLiteral("Others: ")).setUserData(-1);
    accessRow(2);
    add(QStringLiteral("-"));
    ConItem& enclosed = add(QStringLiteral("Apply to enclosed items"));
    enclosed.setEnabled(model.isfolder);
    enclosed.setIndentLevel(1);
    add(QStringLiteral("-"));
    add(QStringLiteral("Update System Info"));
    ConItem& unlock = add(QStringLiteral("Allow Editing"));
    if (PermissionsModul::PermisUnlocked) {
        unlock.setChecked(true);
        unlock.setMark(StringKonstanten::kCheckMark);
    }

    // The pass counts from the end, so every entry must have been added before. The last three, a
    // separator, "Update System Info" and "Allow Editing", lie at n - 2 and above and are left
    // alone; otherwise a locked row could not be unlocked from here. "Customize..." also stays
    // enabled. Another entry added at the end would need the bound n - 2 changed.
    const int n = int(menu->Items().size()) - 1;
    const bool editable = PermissionsModul::PermisUnlocked && model.hasselection();
    for (int i = 0; i <= n; ++i) {
        ConItem& item = *menu->Items()[std::size_t(i)];
        // Only ever disables: an entry switched off above for its own reason stays off while
        // editing is allowed.
        if (i < n - 2 && item.Text() != QLatin1String("Customize...") && !editable)
            item.setEnabled(false);
        if (item.IndentLevel() == 0 && item.Text() != QLatin1String("User defined") &&
            item.Text() != QLatin1String("Standard") && i < n - 2)
            item.setIndentLevel(1);
    }
    return menu.get();
}

HCMenu* PermMenu::HCPermMenu(PermClass* model, int x, int y)
{
    try {
        if (!model)
            return nullptr;
        // The answer points into menus held by this object, so the caller has to finish with it
        // before this object goes or builds again.
        return buildSuperMenu(*model)->Open(x, y);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("PermMenu.HCPermMenu"));
        return nullptr;
    }
}
