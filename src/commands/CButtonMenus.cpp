// The menus a command button opens as soon as the mouse goes down on it, and what their
// choices send.
#include "commands/CButton.h"

#include "commands/ShellMenuClass.h"
#include "controls/HCMenu.h"
#include "filesystem/FolderitemExt2.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "foundation/TembryStringTools.h"
#include "inspector/InspectorShell.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "desktop/FileIcons.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"

#include <exception>

namespace {

// Resolves what Open returned into the picked item. A null menu, a negative selection or an index
// past the end gives nullptr, so with three items only 0 to 2 yield one. The pointer is borrowed
// from the menu's own list, so a caller must keep the menu alive while reading it.
const ConItem* chosenItem(HCMenu* chosen)
{
    if (!chosen || chosen->SelectedItem() < 0 || std::size_t(chosen->SelectedItem()) >= chosen->Items().size())
        return nullptr;
    return chosen->Items()[std::size_t(chosen->SelectedItem())].get();
}

}

void CButton::MMoreMenu()
{
    try {
        const std::unique_ptr<HCMenu> more = CommandButtonMenus::current().MoreMenu();
        // Runs ahead of the null test, so the press is handled even when no menu could be built.
        MbuttMousedown();
        if (!more)
            return;
        const QPoint at = menuCorner();
        const ConItem* item = chosenItem(more->Open(at.x(), at.y()));
        if (!item)
            return;
        // Items marked "changeLabel" go out as a batch carrying only the item's number; the rest
        // go as a file command with their text, number and file.
        if (item->UserString() == QLatin1String("changeLabel"))
            InspectorShell::current().MfileExeBatch(QStringLiteral("Change label"), false, item->UserInt());
        else
            InspectorShell::current().MFileCommand(item->Text(), item->UserInt(), item->Userf());
    } catch (...) {
        // Whatever is thrown while building, opening or sending ends here and is reported under
        // the method's name, so it doesn't reach the mouse handling.
        Exc::MR(std::current_exception(), QStringLiteral("CButton.MMoreMenu"));
    }
}

void CButton::MMetaMenu()
{
    try {
        const QPoint at = menuCorner();
        CommandButtonMenus& menus = CommandButtonMenus::current();
        MbuttMousedown();
        // The menu object carries out the choice itself, so nothing is sent from here; false means
        // that no menu was shown.
        if (!menus.MetaMenu(at.x(), at.y()))
            SystemBeep::current().beep();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CButton.MMetaMenu"));
    }
}

// Builds a menu of the set's existing entries with the current one ticked, then makes the chosen
// entry current and displays it. Without a set nothing opens.
void CButton::XXArraymenu()
{
    try {
        XZelmoArray* set = ItemSet::shared().rules();
        if (!set)
            return;
        menu = std::make_unique<HCMenu>();
        menu->setFontSize(Masse::Emenufontsize);
        const FolderItem current = set->currF();
        const int last = set->DoUbound();
        // The bound is the last index itself, not a count, hence the inclusive test.
        for (int i = 0; i <= last; ++i) {
            const FolderItem entry = set->item(i);
            if (entry.isNil() || !entry.Exists())
                continue;
            // The name as it is: no trip through Mac Roman, which would lose what it lacks.
            auto item = std::make_unique<ConItem>(TembryStringTools::MenuRepair(entry.DisplayName()));
            // Skipped entries make menu rows and set indexes differ, so each item carries its own
            // index. If entry 1 of 0 to 2 is gone, the second row holds 2.
            item->setUserData(i);
            item->setIconRef(FileIcons::iconFor(entry.path()));
            item->seticonid(1);
            item->setFont(Masse::EsystemFont);
            if (!current.isNil() && FolderitemExt2::FSZCompareFSRefs(entry, current) == 0)
                item->check(ConItem::checkMark());
            menu->append(std::move(item));
        }
        const QPoint at = menuCorner();
        const ConItem* chosen = chosenItem(menu->Open(at.x(), at.y()));
        if (!chosen)
            return;
        set->setGroupinfo(false);
        // Takes the stored set index, not the menu row.
        set->setcurrTo(chosen->UserData().toInt());
        // The cast gives null when the button sits in another kind of window, and the header
        // update is then skipped.
        if (auto* window = qobject_cast<class list*>(this->window()))
            window->XXupdateHeader();
        ItemDisplay::MShowItemmmmmmmmmmmEXE(true, Masse::EAutoplay > 0, false, false, false, false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CButton.XXArraymenu"));
    }
}

void CButton::MJPEGMenu()
{
    try {
        bool isJpeg = false;
        if (XZelmoArray* set = ItemSet::shared().rules()) {
            const FolderItem first = set->item(0);
            // Only entry 0 decides whether the commands are enabled, whichever entry is current;
            // no set, or a first file that is gone, leaves this false.
            isJpeg = !first.isNil() && first.Exists() && FileTypes::isJPEG(first);
        }
        const std::unique_ptr<HCMenu> jpeg = CommandButtonMenus::current().LosslessJPEGTransMenu(isJpeg);
        MbuttMousedown();
        if (!jpeg)
            return;
        const QPoint at = menuCorner();
        if (const ConItem* item = chosenItem(jpeg->Open(at.x(), at.y())))
            InspectorShell::current().MFileCommand(item->Text(), item->UserInt(), FolderItem());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CButton.MJPEGMenu"));
    }
}

void CButton::Shellmenu()
{
    try {
        const QPoint at = menuCorner();
        // The menu hands back the script to run, and a nil one sends nothing.
        const FolderItem script = ShellMenuClass().shellscriptmenu(at.x(), at.y());
        // Code 123 runs the script over the item set, whatever the text.
        if (!script.isNil())
            InspectorShell::current().MFileCommand(ECommand(), ShellMenuClass::kShellScriptCode, script);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CButton.Shellmenu"));
    }
}
