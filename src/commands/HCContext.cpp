/*
 * Builds the menus of commands that act on the current item set and forwards the chosen entry to
 * the inspector shell. setFacts reads the set once, a constant table supplies the rows, and
 * MoreMenu joins both, hanging the label, JPEG and script menus under their rows. showMoreMenu and
 * runKeyEquivalent each build that menu afresh, find an entry by click or by key and pass it to
 * sendChoice, so a shortcut obeys the same enabling as the menu. The menu has to live until
 * sendChoice returns, because it owns the entry. Exceptions are reported here and become null,
 * false or no action.
 */
#include "commands/HCContext.h"

#include "commands/FileCommands.h"
#include "commands/HCLabelMenu.h"
#include "controls/HCMenu.h"
#include "filesystem/FolderitemExt2.h"
#include "filesystem/SFolderitemManager.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "inspector/InspectorShell.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "desktop/FileIcons.h"
#include "desktop/MacKeyCodes.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "text/Textmodul.h"

#include <QKeySequence>
#include <QPoint>

#include <exception>

namespace {

// What the file command menu's enabling reads of the item set.
struct SetFacts {
    int label = 0;
    bool any = false;
    bool alias = false;
    bool jpeg = false;
};

// The label and the JPEG flag come from the first item alone, while any and alias are asked of the
// set itself. Without a set the defaults stand, 0 and false, and every row of the command table
// ends up disabled.
SetFacts setFacts()
{
    SetFacts facts;
    XZelmoArray* set = ItemSet::shared().rules();
    if (!set)
        return facts;
    const FolderItem first = set->item(0);
    // The set can still name an item that has gone; its label and type are then not read.
    if (!first.isNil() && first.Exists()) {
        facts.label = SFolderitemManager::MGetLabel(first);
        facts.jpeg = FileTypes::isJPEG(first);
    }
    facts.any = set->hasSelection();
    facts.alias = set->currFisAlias();
    return facts;
}

// Never also marks the separators. The other three need a selection, and Alias and UnsavedText one
// condition more.
enum class Enabling { Never, Any, Alias, UnsavedText };
// Which submenu MoreMenu hangs under the row. Rows with None are also checked against
// FileCommands::canRun; the others skip that check.
enum class Sub { None, Jpeg, Labels, Shell };

// One entry of the file command menu; a shortcut is a Mac key code with Command, mod 2 adding
// Option, key -1 none.
struct FileCommandEntry {
    // Both the label shown and the command name handed to canRun and the dispatcher, so changing
    // one character, even the trailing space of "Open ", changes the command that is sent.
    const char* text;
    int icon;
    int key;
    int mod;
    Enabling enabling;
    Sub sub;
};

// Rows stand in display order. A key code may occur twice if mod differs: 5 with mod 0 is "Create
// Preview(s)", 5 with mod 2 is "Create Icon". runKeyEquivalent stops at the first match, so a
// repeated pair would leave the later row without a working shortcut.
constexpr FileCommandEntry kFileCommands[] = {
    {"Open ", 354, 31, 0, Enabling::Any, Sub::None},
    {"Show in Finder", 358, -1, 0, Enabling::Any, Sub::None},
    {"Resolve Alias", 376, 15, 0, Enabling::Alias, Sub::None},
    {"-", 0, -1, 0, Enabling::Never, Sub::None},
    {"Create Preview(s)", 360, 5, 0, Enabling::Any, Sub::None},
    {"Create Icon", 386, 5, 2, Enabling::Any, Sub::None},
    {"-", 0, -1, 0, Enabling::Never, Sub::None},
    {"Lossless JPEG Transformation", 469, -1, 0, Enabling::Any, Sub::Jpeg},
    {"-", 0, -1, 0, Enabling::Never, Sub::None},
    {"Save Text", 357, -1, 0, Enabling::UnsavedText, Sub::None},
    {"-", 0, -1, 0, Enabling::Never, Sub::None},
    {"Start Presentation", 422, -1, 0, Enabling::Any, Sub::None},
    {"Print Document", 384, 35, 0, Enabling::Any, Sub::None},
    {"Colors", 379, -1, 0, Enabling::Any, Sub::Labels},
    {"Add to Favorites", 377, 17, 0, Enabling::Any, Sub::None},
    {"Finder info", 388, -1, 0, Enabling::Any, Sub::None},
    {"-", 0, -1, 0, Enabling::Never, Sub::None},
    {"Shell Scripts", 482, -1, 0, Enabling::Any, Sub::Shell},
    {"-", 0, -1, 0, Enabling::Never, Sub::None},
    {"Move to Trash", 356, 51, 0, Enabling::Any, Sub::None},
    {"Delete", 389, 51, 2, Enabling::Any, Sub::None},
    {"Delete Previews", 466, -1, 0, Enabling::Any, Sub::None},
    {"Delete Resource", 467, -1, 0, Enabling::Any, Sub::None},
    {"Eject Volume", 362, 14, 0, Enabling::Any, Sub::None},
};

// The lossless JPEG commands as the JPEG batch job names them; "-" a separator.
struct JpegEntry {
    // sendChoice passes this on as the command, so its spelling and capitals are part of the
    // command.
    const char* text;
    int icon;
};

constexpr JpegEntry kJpegCommands[] = {
    {"-", 0},
    {"Rotate 90º Clockwise", 470},
    {"Rotate 180º", 472},
    {"Rotate 90º Counterclockwise", 471},
    {"-", 0},
    {"Mirror Horizontal", 473},
    {"MIrror Vertical", 474},
    {"-", 0},
    {"Transpose", 476},
    {"Transverse", 475},
    {"-", 0},
};

bool textUnsaved()
{
    Textworks_i* view = Textmodul::ECurrEditOrWastefield;
    return view && view->checkSave();
}

// Unsaved text is asked for here rather than kept in facts, and only when something is selected,
// since && stops at the first false.
bool enabledBy(Enabling enabling, const SetFacts& facts)
{
    switch (enabling) {
    case Enabling::Any:
        return facts.any;
    case Enabling::Alias:
        return facts.any && facts.alias;
    case Enabling::UnsavedText:
        return facts.any && textUnsaved();
    case Enabling::Never:
        break;
    }
    return false;
}

std::unique_ptr<HCMenu> newMenu()
{
    auto menu = std::make_unique<HCMenu>();
    menu->setFontSize(Masse::Emenufontsize);
    return menu;
}

}

// Gives up with null when the label or JPEG submenu is missing, but accepts a missing script menu,
// which only leaves its row without a submenu.
std::unique_ptr<HCMenu> HCContext::MoreMenu()
{
    try {
        const SetFacts facts = setFacts();
        // Made before the loop and moved into the "Colors" row. The pointer is empty afterwards,
        // so only one row of the table may use Sub::Labels.
        std::unique_ptr<HCMenu> labels = HCLabelMenu().labelmenu(facts.label);
        if (!labels)
            return nullptr;
        std::unique_ptr<HCMenu> menu = newMenu();
        for (const FileCommandEntry& row : kFileCommands) {
            menu->AddItem(QString::fromUtf8(row.text));
            ConItem& entry = menu->x();
            if (row.enabling == Enabling::Never)
                continue;
            entry.setIconID(row.icon);
            entry.setEnabled(enabledBy(row.enabling, facts));
            // A command whose part of the program is not built stays disabled, as in the menu bar.
            if (row.sub == Sub::None && !FileCommands::canRun(entry.Text()))
                entry.setEnabled(false);
            // -1 stands for no shortcut; 0 counts as a key code, hence the test for not negative.
            if (row.key >= 0) {
                entry.setCommandkey(true);
                entry.setCommandKeyCode(row.key);
                entry.setCommandkeyMod(row.mod);
            }
            switch (row.sub) {
            case Sub::Jpeg:
                // The row is enabled by a selection, its commands by the first item being a JPEG.
                // With another type first, the submenu is there but its commands are disabled.
                entry.setHierMenu(LosslessJPEGTransMenu(facts.jpeg));
                if (!entry.HierMenu())
                    return nullptr;
                break;
            case Sub::Labels:
                entry.setHierMenu(std::move(labels));
                break;
            case Sub::Shell:
                entry.setHierMenu(shellmenu());
                break;
            case Sub::None:
                break;
            }
            // Follows the submenu really present: when shellmenu answers null, "Shell Scripts"
            // stays a flat entry.
            entry.setHierarchical(entry.HierMenu() != nullptr);
        }
        return menu;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("HCContext.MoreMenu"));
        return nullptr;
    }
}

std::unique_ptr<HCMenu> HCContext::LosslessJPEGTransMenu(bool enable)
{
    try {
        std::unique_ptr<HCMenu> menu = newMenu();
        menu->AddItem(QStringLiteral("Lossless JPEG Transformation"));
        menu->x().setEnabled(false);
        menu->x().setUserString(QStringLiteral("-"));
        for (const JpegEntry& row : kJpegCommands) {
            menu->AddItem(QString::fromUtf8(row.text));
            ConItem& entry = menu->x();
            entry.setIconID(row.icon);
            entry.setIndentLevel(1);
            entry.setEnabled(enable);
            // The code travels with the text through sendChoice, so the receiver can tell these
            // entries from plain file commands.
            entry.setUserInt(kJpegCode);
        }
        return menu;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("HCContext.LosslessJPEGTransMenu"));
        return nullptr;
    }
}

std::unique_ptr<HCMenu> HCContext::itemmenu()
{
    try {
        XZelmoArray* set = ItemSet::shared().rules();
        if (!set)
            return nullptr;
        std::unique_ptr<HCMenu> menu = newMenu();
        const FolderItem current = set->currF();
        // DoUbound is the last index, not a count, so the loop includes it.
        for (int i = 0; i <= set->DoUbound(); ++i) {
            const FolderItem item = set->item(i);
            if (!FolderitemExt2::FSExists(item))
                continue;
            // The name as the file system gives it: menus show Unicode, no Mac Roman trip.
            menu->AddItem(item.DisplayName());
            ConItem& entry = menu->x();
            // The index in the set, not the position in the menu. They part once a missing item is
            // skipped: with items 0, 1 and 2 and item 1 gone, the two entries carry 0 and 2.
            entry.setUserData(i);
            entry.setUserInt(kItemTag);
            entry.seticonid(1);
            entry.setIconRef(FileIcons::iconFor(item.path()));
            // A comparison result of 0 means the same item. With a nil current item no entry is
            // marked.
            if (!current.isNil() && FolderitemExt2::FSZCompareFSRefs(item, current) == 0)
                entry.check(StringKonstanten::kCheckMark);
            entry.setFont(Masse::EsystemFont);
        }
        return menu;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("HCContext.itemmenu"));
        return nullptr;
    }
}

std::unique_ptr<HCMenu> HCContext::shellmenu()
{
    try {
        // Calling an empty std::function would throw, so an unset maker is answered with null
        // instead.
        return shellScriptMenu ? shellScriptMenu() : nullptr;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("HCContext.shellmenu"));
        return nullptr;
    }
}

// The UserString picks the route, because a label entry's text is just a label name. An entry
// tagged "changeLabel" with UserInt 6 goes out as "Change label" with 6.
void HCContext::sendChoice(const ConItem& entry)
{
    try {
        // A label is no text command; "Change label" sets it on every item of the set.
        if (entry.UserString() == QLatin1String("changeLabel")) {
            InspectorShell::current().MfileExeBatch(QStringLiteral("Change label"), false, entry.UserInt());
            return;
        }
        InspectorShell::current().MFileCommand(entry.Text(), entry.UserInt(), entry.Userf());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("HCContext.sendChoice"));
    }
}

// Looks at the top-level entries only, not at those in submenus. Answers true for a match even
// when the entry is disabled and nothing was sent; false means an empty key, no match or no menu.
bool HCContext::runKeyEquivalent(const QKeySequence& key)
{
    try {
        if (key.isEmpty())
            return false;
        const std::unique_ptr<HCMenu> menu = HCContext().MoreMenu();
        if (!menu)
            return false;
        for (const auto& entry : menu->Items()) {
            if (entry->Commandkey() && MacKeyCodes::menuShortcut(entry->CommandKeyCode(), entry->CommandkeyMod()) == key) {
                // Shown but disabled does what a disabled menu entry does: nothing.
                if (entry->Enabled())
                    sendChoice(*entry);
                return true;
            }
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("HCContext.runKeyEquivalent"));
    }
    return false;
}

void HCContext::showMoreMenu(const QPoint& screen)
{
    try {
        const std::unique_ptr<HCMenu> menu = HCContext().MoreMenu();
        if (!menu)
            return;
        HCMenu* chosen = menu->Open(screen.x(), screen.y());
        // Open answers the menu in which the choice was made, possibly a submenu, so the index
        // belongs to chosen and not to menu. The lower bound matters because a negative index
        // would turn into a huge std::size_t.
        if (!chosen || chosen->SelectedItem() < 0 || chosen->SelectedItem() >= int(chosen->Items().size()))
            return;
        sendChoice(*chosen->Items()[std::size_t(chosen->SelectedItem())]);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("HCContext.showMoreMenu"));
    }
}
