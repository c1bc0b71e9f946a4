/*
 * Shows an item's icon and lets the user copy, paste, clear, create or drop one. A click on the
 * icon runs showmenu, whose chosen text goes to domenu; a drop goes through dropItem. Changes by
 * pasting, clearing or dropping run as a batch job over the shared item set, not over the item
 * that setficon gave for painting. Handlers catch exceptions themselves and report them, since Qt
 * does not support exceptions passing through its event loop.
 */
#include "icons/Ficon.h"

#include "commands/CommandsShell.h"
#include "commands/TembryBatchClass.h"
#include "controls/HCMenu.h"
#include "filesystem/ItemIcons.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "foundation/globalrunning.h"
#include "icons/IconFamilies.h"
#include "icons/IconScrap.h"
#include "icons/TembryIconDropper.h"
#include "infolist/InfoListShell.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "desktop/DroppedItems.h"
#include "multimedia/Graphics.h"
#include "desktop/KeyTracker.h"
#include "settings/Masse.h"
#include "windows/WindowModul.h"
#include "windows/WindowShell.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

#include <exception>
#include <memory>

namespace {

const QString kDropQuestion = QStringLiteral(
    "Do you really want to replace the icon of the selected items with the icon of this item?\r\r"
    "(To suppress this dialog, hold the command key)");

// One job with one command over the current item set.
int runIconJob(const QString& command, const IconFamily* family)
{
    // A null family leaves the job's iconfamily as constructed, which suits commands that bring no
    // icon.
    TembryBatchClass job;
    job.pcom = {command};
    if (family != nullptr)
        job.iconfamily = *family;
    return job.BatchExe();
}

void showItemAgain()
{
    InfoListShell::ShowOptions options;
    options.infoOnly = true;
    options.noMetadata = true;
    InfoListShell::current().MShowItemmmmmmmmmmm(options);
}

}

Ficon::Ficon(QWidget* parent)
    : TTcanvas2(parent)
{
}

void Ficon::open()
{
    WindowModul::CanvasAcceptFileDrop(this);
    if (opened)
        opened();
}

void Ficon::setficon(const FolderItem& item, bool group)
{
    gf = item;
    groupinfo = group;
    update();
}

void Ficon::paint(Graphics& g)
{
    try {
        // An unset or vanished item gets a grey outline instead of an icon. The size is reduced by
        // one because drawRect would otherwise put its right and bottom lines outside the canvas.
        if (gf.isNil() || !gf.Exists()) {
            g.setForeColor(QColor(150, 150, 150));
            g.drawRect(0, 0, width() - 1, height() - 1);
            return;
        }
        FolderitemExt::DrawIsicon(gf, 0, 0, 32, g);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Ficon.Paint"));
    }
}

bool Ficon::MouseDown(int X, int Y)
{
    try {
        // The hook runs for every click, before the menu and wherever the click falls.
        if (mousedown)
            mousedown(X, Y);
        // The icon is drawn 32 pixels wide from the left edge, so only clicks on or right beside
        // it open the menu.
        if (X <= 33) {
            const QPoint at = mapToGlobal(QPoint(1, height() - 3));
            domenu(showmenu(at.x(), at.y()));
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Ficon.MouseDown"));
    }
    return true;
}

QList<QString> Ficon::menuEntries()
{
    // Without an item set there are no entries, and showmenu then opens nothing. A group loses
    // copying and adding to the palette.
    const XZelmoArray* set = ItemSet::shared().rules();
    if (set == nullptr)
        return {};
    if (set->Realgroupinfo())
        return {kPasteIcon, kClearIcon, kCreateIcon};
    return {kCopyIcon, kPasteIcon, kClearIcon, kCreateIcon, QStringLiteral("-"), kAddToPalette};
}

QString Ficon::showmenu(int x, int y)
{
    try {
        const QList<QString> entries = menuEntries();
        if (entries.isEmpty())
            return {};
        HCMenu menu;
        menu.setFontSize(Masse::Emenufontsize);
        const struct {
            const QString& text;
            int icon;
        } icons[] = {{kCopyIcon, 429}, {kPasteIcon, 430}, {kClearIcon, 389}, {kCreateIcon, 386}, {kAddToPalette, 485}};
        for (const QString& text : entries) {
            auto item = std::make_unique<ConItem>(text);
            // Entries are matched to icons by their text; the separator matches none and keeps no
            // icon.
            for (const auto& icon : icons)
                if (icon.text == text)
                    item->setIconID(icon.icon);
            menu.append(std::move(item));
        }
        HCMenu* chosen = menu.Open(x, y);
        // The index is checked at both ends before it is used, so a menu closed without a choice
        // yields no text.
        if (chosen == nullptr || chosen->SelectedItem() < 0 || chosen->SelectedItem() >= int(chosen->Items().size()))
            return {};
        return chosen->Items()[std::size_t(chosen->SelectedItem())]->Text();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Ficon.showmenu"));
        return {};
    }
}

void Ficon::domenu(const QString& text)
{
    try {
        if (text == kCopyIcon) {
            // Copying reads the one shown item and leaves the scrap alone when its icon cannot be
            // read.
            const FolderItem item = ItemSet::shared().shownItem();
            IconFamily family;
            if (!item.isNil() && IconFamilies::ofItem(item, family) == 0)
                IconScrap::putOnScrap(family);
        } else if (text == kClearIcon) {
            runIconJob(QStringLiteral("Remove Custom Icon"), nullptr);
            showItemAgain();
        } else if (text == kPasteIcon) {
            IconFamily family;
            // Nonzero means the scrap gave no icon: beep and leave before a job is started.
            if (IconScrap::fromScrap(family) != 0) {
                WindowShell::current().beep();
                return;
            }
            runIconJob(QStringLiteral("Add icon from scrap"), &family);
            showItemAgain();
        } else if (text == kCreateIcon) {
            CommandsShell::current().MfileExeBatchPreview(kCreateIcon);
        } else if (text == kAddToPalette) {
            // Every item of the set, not only the one shown.
            if (const XZelmoArray* set = ItemSet::shared().rules())
                TembryIconDropper::makenewiconfile(set->arr());
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Ficon.domenu"));
    }
}

void Ficon::dropItem(const FolderItem& item)
{
    // A drop arriving while the flag is set is ignored, for instance during the question below.
    // The flag is not cleared in this method.
    if (Masse::Edragbug)
        return;
    Masse::Edragbug = true;
    try {
        const XZelmoArray* set = ItemSet::shared().rules();
        IconFamily family;
        // The order matters: the question comes only when there are targets and a dropped item, a
        // held command key skips it, and answer 2, Cancel, stops before the icon is read or a job
        // runs.
        if (set != nullptr && set->count() > 0 && !item.isNil()
            && (KeyTracker::current().commandKey()
                || MacErrors::Mdialog2(kDropQuestion, QStringLiteral("OK"), QStringLiteral("Cancel"), QString()) != 2)
            && IconFamilies::ofItem(item, family) == 0)
            runIconJob(QStringLiteral("Add icon from scrap"), &family);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Ficon.DropObject"));
    }
    // Stands after the catch so that the timer starts even when the job throws, as the flag is set
    // by then.
    globalrunning::StartDragbugTimer();
}

void Ficon::dragEnterEvent(QDragEnterEvent* event)
{
    // Qt sends no drop event to a widget that did not accept the drag on entry, so drags without
    // items end here.
    if (!DroppedItems::of(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void Ficon::dropEvent(QDropEvent* event)
{
    try {
        const QList<FolderItem> items = DroppedItems::of(event->mimeData());
        if (items.isEmpty())
            return;
        // Accepted before dropItem, which may wait for an answer; the drop therefore counts as
        // accepted even if the user cancels.
        event->acceptProposedAction();
        // Only the first of several dropped items gives its icon.
        dropItem(items.first());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Ficon.DropObject"));
    }
}
