/*
 * Builds the rename menu from the current item set and carries out the chosen row. Rows carry a
 * number, and stored rows also carry their entry as user data; showMenu passes both, with the
 * row's text, to answer, which picks the list by number and then the action by text and entry.
 * Name strings go to the window through its answer functions, while templates and suffixes go
 * through runBatch to a TembryBatchClass job. The answer functions may be unset, so they are
 * tested before a call.
 */
#include "renamer/XXRenaPopUp.h"

#include "commands/TembryBatchClass.h"
#include "controls/HCMenu.h"
#include "filesystem/SFolderitemManager.h"
#include "foundation/Exc.h"
#include "infolist/ListboxPopUpManager.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "metadata/TembryVariableClass.h"
#include "items/ItemKinds.h"
#include "multimedia/SystemBeep.h"
#include "renamer/renamerDialog.h"
#include "resources/ProjectPictures.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "windows/DialogLockGuard.h"

#include <QMimeType>

namespace {

const QString kNameStringListName = QStringLiteral("NameStringMenu");
const QString kTemplateListName = QStringLiteral("BatchRenamerMenu");
const QString kExtensionListName = QStringLiteral("NameExtensionMenu");
const QString kBatchRenameTool = QStringLiteral("Batch Rename Tool...");
const QString kRemoveExtension = QStringLiteral("Remove Extension");
const QString kAddCurrentExtension = QStringLiteral("Add Current Extension to List");
const QString kModify = QStringLiteral("Modify...");
const QString kAddSelectionToList = QStringLiteral("Add Selection to List");

constexpr int kMenuButton = 3;
constexpr int kIconLeft = 2;
constexpr int kPopupArrow = 21;

ConItem& addItem(HCMenu& menu, const QString& text, int number, bool enabled, int indent)
{
    menu.AddItem(text);
    ConItem& item = menu.x();
    item.setUserInt(number);
    item.setEnabled(enabled);
    item.setIndentLevel(indent);
    return item;
}

// The parent row gets number 0, which answer ignores, so a choice counts through the rows of the
// submenu. The item takes ownership of sub.
void addSubmenu(HCMenu& menu, const QString& text, std::unique_ptr<HCMenu> sub, bool enabled)
{
    ConItem& item = addItem(menu, text, 0, enabled, 1);
    item.setHierarchical(true);
    item.setHierMenu(std::move(sub));
}

}

XXRenaPopUp::XXRenaPopUp(QWidget* parent) : TembryButton(parent)
{
    events.mousedown = [this](int, int) {
        showMenu();
        return false;
    };
}

XXRenaPopUp::~XXRenaPopUp() = default;

void XXRenaPopUp::open()
{
    setButtonType(kMenuButton);
    setIconalign(kIconLeft);
    // A picture that cannot be made is reported and skipped, so the button still gets its arrow,
    // its help text and the base class's open.
    try {
        setMaskIcon(XBrename());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXRenaPopUp.open"));
    }
    setArrow(kPopupArrow);
    setBalloonhelp(QStringLiteral("Rename"));
    TembryButton::open();
}

std::unique_ptr<HCMenu> XXRenaPopUp::buildMenu()
{
    auto built = std::make_unique<HCMenu>();
    built->setFontSize(Masse::Emenufontsize);
    XZelmoArray* set = ItemSet::shared().rules();
    // Without a set both flags are false, and the rows that depend on a selection come out
    // disabled.
    const bool group = set && set->Realgroupinfo();
    const bool selected = set && set->hasSelection();
    const QString selection = EgetString ? EgetString() : QString();
    ListboxPopUpManager lists;
    // A group has no one name or extension to add to a list, so the Add rows are enabled for a
    // single item only.
    const bool single = selected && !group;

    addItem(*built, group ? QStringLiteral("Change Name String (This Item Only)") : QStringLiteral("String"), 0, false, 0);
    addSubmenu(*built, QStringLiteral("Name Strings"),
               lists.MpopupSub(kNameStringListName, kNameStrings, selection, selected, true, true), !group);
    addItem(*built, kAddSelectionToList, kAddSelection, single, 1);
    addItem(*built, QStringLiteral("Add Item Name to List"), kAddName, single, 1);
    addItem(*built, QStringLiteral("Add Item name to List (without extension)"), kAddNameWithoutExtension, single, 1);
    built->AddItem(QStringLiteral("-"));
    addItem(*built, group ? QStringLiteral("Name (All Items)") : QStringLiteral("Name"), 0, false, 0);
    // Shares kTemplates with the stored templates below; answer tells this row apart by its text
    // and its empty entry.
    addItem(*built, kBatchRenameTool, kTemplates, selected, 1);
    addSubmenu(*built, QStringLiteral("Rename Templates"),
               lists.MpopupSub(kTemplateListName, kTemplates, QString(), selected, true, true), true);
    built->AddItem(QStringLiteral("-"));
    addItem(*built, group ? QStringLiteral("Extension (All Items)") : QStringLiteral("Extension"), 0, false, 0);
    addSubmenu(*built, QStringLiteral("Extension"),
               lists.MpopupSub(kExtensionListName, kExtensions, selection, selected, true, true), true);
    addItem(*built, kRemoveExtension, kExtensions, selected, 1);
    addItem(*built, kAddCurrentExtension, kExtensions, single, 1);
    return built;
}

void XXRenaPopUp::showMenu()
{
    try {
        // Kept in the member because chosen and item point into this menu until answer returns.
        menu = buildMenu();
        // Taken before the menu opens, so answer works with the selection as it was at the press.
        const QString selection = EgetString ? EgetString() : QString();
        const QPoint at = mapToGlobal(QPoint(1, height() + 1));
        HCMenu* chosen = menu->Open(at.x(), at.y(), window());
        // The index belongs to the menu that Open returned, so it is checked against that menu's
        // rows; no menu or a negative index ends without action.
        if (!chosen || chosen->SelectedItem() < 0 || chosen->SelectedItem() >= int(chosen->Items().size()))
            return;
        const ConItem& item = *chosen->Items()[std::size_t(chosen->SelectedItem())];
        answer(item.Text(), item.UserInt(), item.UserData().toString(), selection);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("XXRenaPopUp.mousedown"));
    }
}

void XXRenaPopUp::answer(const QString& text, int number, const QString& entry, const QString& selection)
{
    ListboxPopUpManager lists;
    const QPoint corner = mapToGlobal(QPoint(width(), height()));
    XZelmoArray* set = ItemSet::shared().rules();
    // Nil for a group or without a set; variables are then expanded without an item.
    const FolderItem current = set && !set->Realgroupinfo() ? set->currF() : FolderItem();
    switch (number) {
    // The Add row must have an empty entry, so a stored string with the same text is still used as
    // a string.
    case kNameStrings:
        if (text == kModify) {
            lists.MmodMenu(kNameStringListName, kNameStrings, corner.x(), corner.y(), true);
        } else if (text == kAddSelectionToList && entry.isEmpty()) {
            lists.Maddtomenu(kNameStringListName, kNameStrings, selection);
        } else if (!entry.isEmpty()) {
            QString name = TembryVariableClass().Mcheckforvariables(current, entry);
            // Done after the expansion so that colons brought in by a variable are replaced too:
            // 12:30 becomes 12-30.
            name.replace(QLatin1Char(':'), QLatin1Char('-'));
            if (EsetString)
                EsetString(name);
        }
        return;
    case kAddSelection:
        lists.Maddtomenu(kNameStringListName, kNameStrings, selection);
        return;
    case kAddName:
        lists.Maddtomenu(kNameStringListName, kNameStrings, EgetName ? EgetName() : QString());
        return;
    case kAddNameWithoutExtension:
        lists.Maddtomenu(kNameStringListName, kNameStrings, EgetNameWoSuffix ? EgetNameWoSuffix() : QString());
        return;
    case kTemplates:
        if (text == kModify) {
            lists.MmodMenu(kTemplateListName, kTemplates, corner.x(), corner.y(), true);
        } else if (text == kBatchRenameTool && entry.isEmpty()) {
            QString result;
            {
                // The dialog retires itself through deleteLater when it returns, so the reference
                // still holds when the guard goes. The inner scope ends the guard before the batch
                // starts.
                renamerDialog& dialog = renamerDialog::instance();
                const DialogLockGuard lock(1, &dialog);
                result = dialog.MShowAndCalcfromstring(Masse::EglobalRenamerString, QString(), set);
            }
            // An empty result means cancelled or no rule set: the remembered template stays and
            // nothing is renamed.
            if (!result.isEmpty()) {
                Masse::EglobalRenamerString = result;
                DoBatchRename(result);
            }
        } else if (!entry.isEmpty()) {
            DoBatchRename(entry);
        }
        return;
    case kExtensions:
        if (text == kModify) {
            lists.MmodMenu(kExtensionListName, kExtensions, corner.x(), corner.y(), true);
        } else if (text == kAddSelectionToList && entry.isEmpty()) {
            // jpg is stored as .jpg, .jpg stays as it is, and an empty selection gets no dot.
            lists.Maddtomenu(kExtensionListName, kExtensions,
                             selection.isEmpty() || selection.startsWith(QLatin1Char('.')) ? selection
                                                                                           : QLatin1Char('.') + selection);
        } else if (text == kAddCurrentExtension && entry.isEmpty()) {
            QString suffix;
            // The nil test comes first, so the suffix is asked for only when there is an item.
            if (current.isNil() || SFolderitemManager::MGetOSXSuffix(current, suffix) != 0 || suffix.isEmpty()) {
                SystemBeep::current().beep();
                return;
            }
            // Suffix jpg with the type text JPEG image is stored as 'jpg'-JPEG image; the quotes
            // mark the suffix for the reading below.
            lists.Maddtomenu(kExtensionListName, kExtensions,
                             QLatin1Char('\'') + suffix + QStringLiteral("'-") + ItemKinds::contentTypeOf(current).comment());
        } else if ((text == kRemoveExtension && entry.isEmpty())
                   || entry.compare(QLatin1String("<$Remove Extension>"), Qt::CaseInsensitive) == 0) {
            // An empty suffix removes the extension; the fixed row and the stored Remove Extension
            // entry both end here.
            DoBatchCHangeSuffix(QString());
        } else if (!entry.isEmpty()) {
            QString value = entry;
            if (value.startsWith(QLatin1Char('\''))) {
                // In 'jpg'-JPEG image the second quote is at 4, so mid(1, 3) gives jpg. Without a
                // closing quote everything after the first one is taken.
                const qsizetype second = value.indexOf(QLatin1Char('\''), 1);
                value = second > 0 ? value.mid(1, second - 1) : value.mid(1);
            }
            DoBatchCHangeSuffix(TembryVariableClass().Mcheckforvariables(current, value));
        }
        return;
    default:
        return;
    }
}

// byTemplate decides which field of the job takes value; the other keeps its default.
int XXRenaPopUp::runBatch(bool byTemplate, const QString& value)
{
    TembryBatchClass job;
    if (byTemplate) {
        job.RenamerString = value;
        job.pcom << QStringLiteral("Rename Objects");
    } else {
        job.Newsuffix = value;
        job.pcom << QStringLiteral("Extension");
    }
    job.activateInFinder = ZelmoGlobals::XXAutoScan;
    const int result = job.BatchExe();
    // The window reloads its item only after a result of 0; any other code just goes back to the
    // caller.
    if (result == 0 && Ereloaditem)
        Ereloaditem();
    return result;
}

int XXRenaPopUp::DoBatchRename(const QString& renameTemplate)
{
    return runBatch(true, renameTemplate);
}

int XXRenaPopUp::DoBatchCHangeSuffix(const QString& suffix)
{
    return runBatch(false, suffix);
}
