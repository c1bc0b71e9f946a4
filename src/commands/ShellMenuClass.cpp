/*
 * Turns the shell scripts folder into a menu, and a choice from it into the script's file.
 * shellscriptmenu has shellmenu build a fresh menu, opens it and hands back the chosen item's file
 * without running it. Neither keeps anything between calls, and both report an exception rather
 * than pass it on.
 */
#include "commands/ShellMenuClass.h"

#include "controls/HCMenu.h"
#include "foundation/Exc.h"
#include "foundation/vantryFolders.h"
#include "settings/Masse.h"

#include <exception>

std::unique_ptr<HCMenu> ShellMenuClass::shellmenu()
{
    // Made outside the try, so after an exception the items appended so far are still returned.
    auto menu = std::make_unique<HCMenu>();
    try {
        menu->setFontSize(Masse::Emenufontsize);
        const FolderItem folder = vantryFolders().ShellScriptFolder();
        if (folder.isNil() || !folder.Exists() || !folder.Directory())
            return menu;
        const QList<FolderItem> entries = folder.children();
        // The unfiltered count decides: a folder holding only skipped entries gives a menu without
        // items, not this line.
        if (entries.isEmpty()) {
            auto none = std::make_unique<ConItem>(QStringLiteral("No Shell Scripts available"));
            none->setEnabled(false);
            menu->append(std::move(none));
            return menu;
        }
        for (const FolderItem& entry : entries) {
            if (!entry.Exists())
                continue;
            const QString name = entry.Name();
            if (name.startsWith(QLatin1Char('.')) || !entry.Visible() || name.startsWith(QLatin1Char('#')))
                continue;
            // A folder becomes a submenu of its own entries, with the same rules, the same code
            // and the same depth limit; a link to a folder is never walked into.
            auto item = std::make_unique<ConItem>(entry, true, false, QStringLiteral("#"), kShellScriptCode);
            item->setUserInt(kShellScriptCode);
            // A leading "=" makes a disabled line without the sign: "=Tools" reads "Tools".
            if (name.startsWith(QLatin1Char('='))) {
                item->setText(item->Text().mid(1));
                item->setEnabled(false);
            }
            menu->append(std::move(item));
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ShellMenuClass.shellmenu"));
    }
    return menu;
}

FolderItem ShellMenuClass::shellscriptmenu(int x, int y)
{
    try {
        const std::unique_ptr<HCMenu> menu = shellmenu();
        if (!menu)
            return {};
        HCMenu* chosen = menu->Open(x, y);
        // The index belongs to the menu Open returned, so it is checked against that menu's items;
        // a negative one means no choice.
        if (!chosen || chosen->SelectedItem() < 0 || std::size_t(chosen->SelectedItem()) >= chosen->Items().size())
            return {};
        return chosen->Items()[std::size_t(chosen->SelectedItem())]->Userf();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ShellMenuClass.shellscriptmenu"));
        return {};
    }
}
