/*
 * Turns choices in the metadata menu into work on the selected items' IPTC data or QuickTime user
 * data. MetaMenu gathers the stored template names and the first item's kind, shows the menu and
 * hands the choice to run, which sends commands on to runCommand and deals with templates and
 * encodings itself. Changes to the items' metadata go through a TembryBatchClass job, followed by
 * a refresh of the item display. The standard templates and the text encodings are shared
 * settings: a menu choice sets them, and later calls read them.
 */
#include "commands/MetaFileM.h"

#include "commands/TembryBatchClass.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "foundation/vantryFolders.h"
#include "infolist/InfoListLinks.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "metadata/MetaData.h"
#include "metadata/MetaDataManager.h"
#include "commands/MetaDataSaving.h"
#include "metadata/MetaDataTemplates.h"
#include "metadata/QTUDGlobal.h"
#include "settings/Masse.h"
#include "settings/MetaData.h"

#include <QApplication>
#include <QWidget>

#include <exception>

namespace {

constexpr int metaKNotFound = -43;
constexpr int metaKCannotContainMetadata = -7845891;
constexpr int metaKOperationFailed = 0;
constexpr int metaKOperationOpen = 21;
constexpr int metaKOperationTemplateRead = 55;
constexpr int metaKOperationTemplateSaved = 54;
constexpr int metaKOperationQtTemplateSaved = 58;
constexpr int metaKOperationNoMetadata = 20;
constexpr int metaKOkButton = 1;
constexpr int metaKSecondButton = 2;

// Rule strings for a batch's properties: the first goes with empty data to delete the IPTC fields,
// the second with the encoding change, which brings no template data.
const QString metaKEveryFieldReplaced = QStringLiteral("00000000000000000000");
const QString metaKNoFieldReplaced = QStringLiteral("11111111111111111111");

// The first item stands for the selection when the kind of data is chosen. Without a set the
// answer is a nil item.
FolderItem metaFirstItem()
{
    XZelmoArray* set = ItemSet::shared().rules();
    return set ? set->item(0) : FolderItem();
}

void metaAlert(const QString& message)
{
    MacErrors::Mdialog2(true, message, QStringLiteral("OK"), QString(), QString());
}

void metaAlertCode(int code, int operation, const FolderItem& item = FolderItem())
{
    metaAlert(MacErrors::MreturnTextForErrNumber(code, operation, item));
}

InfoListbox* metaShownList()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (InfoListbox* list : window->findChildren<InfoListbox*>()) {
            if (list->isVisible())
                return list;
        }
    }
    return nullptr;
}

}

void MetaFileM::MhideEditfield()
{
    // Hidden lists are included, unlike in metaShownList, so an edit field in a list out of sight
    // is closed as well.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (InfoListbox* list : window->findChildren<InfoListbox*>())
            list->hideEditfield();
    }
}

void MetaFileM::Mupdateview()
{
    ItemDisplay::MShowItemmmmmmmmmmm(false, false, false, true, true, true);
}

int MetaFileM::GetIPTCStandard(QByteArray& iim, QByteArray& url, QByteArray& rules, bool showErrors)
{
    try {
        if (MetaDataManager::IptcStandardfile.isEmpty() && showErrors) {
            metaAlert(kNoStandard);
            return -1;
        }
        // Read into locals first: the caller's three arrays change only after a successful read,
        // so a failure leaves them as they were.
        QByteArray readIim, readUrl, readRules;
        const int result = MetaData::XreadIPTCStore(MetaDataManager::IptcStandardfile, readIim, readUrl, readRules);
        if (result != 0) {
            if (showErrors)
                metaAlertCode(result, metaKOperationTemplateRead);
            return result;
        }
        iim = readIim;
        url = readUrl;
        rules = readRules;
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaFileM.GetIPTCStandard"));
        return -1;
    }
}

// Runs an IPTC change as a batch job: the pcom entry names the command, and the rules travel as
// text in properties. Empty iim and url are allowed, as deleteIptc passes them.
void MetaFileM::iptcBatch(const QByteArray& iim, const QByteArray& url, const QByteArray& rules)
{
    TembryBatchClass job;
    job.pcom.append(QStringLiteral("Set IPTC from Template"));
    job.iptcstring = iim;
    job.urlstring = url;
    job.properties = QString::fromLatin1(rules);
    job.BatchExe();
    Mupdateview();
}

// A region of -1 stands for all regions, as the answer "All" in deleteQt shows. Deleting passes an
// empty template name with deleteAll set; applying a template passes its name and false.
void MetaFileM::qtBatch(const QString& templateName, bool deleteAll, int region)
{
    TembryBatchClass job;
    job.QTUDTemplateName = templateName;
    job.QTUDDeleteallfields = deleteAll;
    job.QTUDLanguage = region;
    job.pcom.append(QStringLiteral("Set QT Userdata from Template"));
    job.BatchExe();
    Mupdateview();
}

void MetaFileM::UseIptcStandard()
{
    try {
        const FolderItem item = metaFirstItem();
        if (item.isNil() || !item.Exists()) {
            metaAlertCode(metaKNotFound, metaKOperationFailed);
            return;
        }
        // The first item's type alone decides which standard the batch gets. IPTC is tried first,
        // so a file that takes both kinds gets the IPTC standard.
        if (MetaData::isIPTCwritableFile(item)) {
            QByteArray iim, url, rules;
            if (GetIPTCStandard(iim, url, rules, true) == 0)
                iptcBatch(iim, url, rules);
        } else if (QTUDGlobal::isQTUDwritableFile(item)) {
            if (MetaDataManager::QTUDstandardfile.isEmpty()) {
                metaAlert(kNoStandard);
                return;
            }
            MhideEditfield();
            qtBatch(MetaDataManager::QTUDstandardfile, false, -1);
        } else {
            metaAlertCode(metaKCannotContainMetadata, metaKOperationNoMetadata, item);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaFileM.UseIptcStandard"));
    }
}

void MetaFileM::MetaMenu(int x, int y)
{
    try {
        const FolderItem item = metaFirstItem();
        // Stays empty when there is no item, when the item does not exist or when neither kind may
        // be written; the menu is opened all the same.
        QString kind;
        if (!item.isNil() && item.Exists()) {
            if (MetaData::ZisIPTCwritingAllowed(item))
                kind = QStringLiteral("IPTC");
            else if (QTUDGlobal::zisQTUDwritingAllowed(item))
                kind = QStringLiteral("qtud");
        }
        QStringList iptcNames, qtNames;
        MetaData::Xgetstoredstrings(QStringLiteral("iptc"), iptcNames);
        MetaData::Xgetstoredstrings(QStringLiteral("qtud"), qtNames);
        HCMetaMenu menu;
        // The field info hook is optional: the menu is told whether it is set, and runCommand
        // tests it again before the call.
        menu.fieldInfoAvailable = static_cast<bool>(showFieldProperties);
        run(menu.HCIPTCmenu(x, y, iptcNames, qtNames, kind));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaFileM.MetaMenu"));
    }
}

void MetaFileM::run(const HCMetaMenu::Choice& choice)
{
    using Source = HCMetaMenu::Source;
    // Commands and encodings return from this first switch, so their codes are not compared with
    // kNoData below; that test is for the template entries.
    switch (choice.source) {
    case Source::None: return;
    case Source::Command: runCommand(choice.code); return;
    // Encoding entries carry their number plus kEncodingOffset: a code of kEncodingOffset + 3
    // stores 3. The source picks the read or the write setting.
    case Source::ReadEncoding:
    case Source::WriteEncoding:
        (choice.source == Source::ReadEncoding ? MetaData::iptctextencodingIntFrom : MetaData::iptctextencodingIntTo) =
            choice.code - HCMetaMenu::kEncodingOffset;
        // The info list reads the IPTC again with the new encodings.
        ItemDisplay::MShowItemmmmmmmmmmmEXE(false, false, false, true, true, true);
        return;
    default: break;
    }
    if (choice.code == HCMetaMenu::kNoData)
        return;
    switch (choice.source) {
    case Source::ApplyIptc: applyIptcTemplate(choice.text); break;
    case Source::ApplyQt:
        MhideEditfield();
        qtBatch(choice.text, false, -1);
        break;
    // Defining a standard starts no batch: it notes the entry's tag, which is used as the template
    // name when the standard is applied later.
    case Source::DefineIptc: MetaDataManager::IptcStandardfile = choice.tag; break;
    case Source::DefineQt: MetaDataManager::QTUDstandardfile = choice.tag; break;
    case Source::EditIptc:
    case Source::EditQt: {
        FolderItem templateFile;
        MetaData::Xgetstoreditem(choice.source == Source::EditIptc ? QStringLiteral("iptc") : QStringLiteral("qtud"),
                                 choice.tag, templateFile);
        ItemDisplay::showtemplate(templateFile);
        break;
    }
    default: break;
    }
}

void MetaFileM::runCommand(int code)
{
    const FolderItem item = metaFirstItem();
    // True when the item refuses IPTC but takes user data. Without an item it is false, so the
    // standard and delete commands take their IPTC branch.
    const bool movie = !item.isNil() && !MetaData::ZisIPTCwritingAllowed(item) && QTUDGlobal::zisQTUDwritingAllowed(item);
    switch (code) {
    case HCMetaMenu::kCutTagLen: Masse::Eiptccuttaglen = !Masse::Eiptccuttaglen; break;
    case HCMetaMenu::kShowIptc:
    case HCMetaMenu::kShowQt: showTemplates(code == HCMetaMenu::kShowQt); break;
    case HCMetaMenu::kChangeEncoding: changeEncoding(); break;
    case HCMetaMenu::kStoreIptc: storeIptc(); break;
    case HCMetaMenu::kStoreQt:
        // The save tells its own store errors and answers 0 for them, so this alert is for what
        // broke off untold.
        if (const int result = MetaDataSaving::XsaveQTUDstring(item); result != 0)
            metaAlertCode(result, metaKOperationQtTemplateSaved);
        break;
    case HCMetaMenu::kUseStandard:
        if (movie) {
            if (MetaDataManager::QTUDstandardfile.isEmpty()) {
                metaAlert(kNoStandard);
                break;
            }
            MhideEditfield();
            qtBatch(MetaDataManager::QTUDstandardfile, false, -1);
        } else {
            MhideEditfield();
            QByteArray iim, url, rules;
            if (GetIPTCStandard(iim, url, rules, true) == 0)
                iptcBatch(iim, url, rules);
        }
        break;
    case HCMetaMenu::kDeleteData: movie ? deleteQt() : deleteIptc(); break;
    case HCMetaMenu::kFieldInfo:
        if (showFieldProperties)
            showFieldProperties();
        break;
    default: break;
    }
}

void MetaFileM::applyIptcTemplate(const QString& name)
{
    QByteArray iim, url, rules;
    // Read before the edit field is closed and the batch started: a template that cannot be read
    // leaves both the list and the items alone.
    const int result = MetaData::XreadIPTCStore(name, iim, url, rules);
    if (result != 0) {
        metaAlertCode(result, metaKOperationTemplateRead);
        return;
    }
    MhideEditfield();
    iptcBatch(iim, url, rules);
}

void MetaFileM::changeEncoding()
{
    MhideEditfield();
    TembryBatchClass job;
    job.pcom.append(QStringLiteral("Change IPTC Encoding"));
    job.properties = metaKNoFieldReplaced;
    job.BatchExe();
    // The dialog hands back its don't-show answer through dontShow; kept in the setting, it
    // silences the warning on later calls.
    if (!Masse::Edontshowiptcencodingwarning) {
        bool dontShow = false;
        MacErrors::Mdialog2(true,
                            QStringLiteral("Possibly you need to change the setting for the read converter to see the "
                                           "correct result."),
                            QStringLiteral("OK"), QString(), QString(), dontShow);
        Masse::Edontshowiptcencodingwarning = dontShow;
    }
    ItemDisplay::MShowItemmmmmmmmmmmEXE(false, false, false, true, true, true);
}

void MetaFileM::showTemplates(bool movie)
{
    const int result = MetaDataSaving::XshowstoredTemplates(movie ? QStringLiteral("qtud") : QStringLiteral("iptc"));
    if (result == 0)
        return;
    // The folders are looked up again for the alert's text, as XshowstoredTemplates hands back no
    // more than a code.
    vantryFolders folders;
    metaAlertCode(result, metaKOperationOpen, movie ? folders.QTuserdatafolder() : folders.IPTCMetadatafolder());
}

void MetaFileM::storeIptc()
{
    InfoListbox* list = metaShownList();
    ItemMetadata read;
    const ItemMetadata* shown = list ? &list->metadata() : nullptr;
    const auto empty = [](const ItemMetadata& m) {
        return m.record.isEmpty() && m.IPTCData[MetaData::kURLDataSet].isEmpty();
    };
    // A visible list may hold no IPTC data, so its item is read afresh before giving up. A URL
    // without a record counts as data. Testing here, before the save, spares the user a name
    // dialog when there is nothing to store.
    if (!shown || empty(*shown)) {
        if (list)
            MetaData::MgetIPTC(list->Einfof(), read);
        if (empty(read)) {
            metaAlert(QStringLiteral("Please activate a file, which contains IPTC data."));
            return;
        }
        shown = &read;
    }
    if (const int result = MetaDataSaving::XsaveIPTCstring(*shown); result != 0)
        metaAlertCode(result, metaKOperationTemplateSaved);
}

void MetaFileM::deleteIptc()
{
    MhideEditfield();
    if (MacErrors::Mdialog2(true, QStringLiteral("Do you really want to delete the IPTC data of the selected items?"),
                            QStringLiteral("OK"), QStringLiteral("Cancel"), QString())
        != metaKOkButton)
        return;
    // Deletion is a template without data: the rules have the fields replaced, and there is
    // nothing to replace them with.
    iptcBatch(QByteArray(), QByteArray(), metaKEveryFieldReplaced.toLatin1());
}

void MetaFileM::deleteQt()
{
    MhideEditfield();
    const QString region = InfoListLinks::EEQTLanguageCode.value(InfoListboxModul::QTLcode);
    const int answer = MacErrors::Mdialog2(
        true,
        QStringLiteral("Do you want to delete the data for all regions or for the selected region '%1' only?").arg(region),
        QStringLiteral("Selected"), QStringLiteral("All"), QStringLiteral("Cancel"));
    if (answer != metaKOkButton && answer != metaKSecondButton)
        return;
    // With a QTLcode of 5, "Selected" sends 5 and "All" sends -1.
    qtBatch(QString(), true, answer == metaKSecondButton ? -1 : InfoListboxModul::QTLcode);
}
