/*
 * Builds and runs the button's three pop-up menus and carries out what is chosen in them or
 * dropped on the button. Each menu method makes a new menu, waits in popUp for the choice and acts
 * on it. Menu choices and drops meet in two methods: setApp, which hands a batch job the
 * application for the current item set, and setAlias, which points the link in gf at a new
 * original. Both then call Ereloaditem, if it is set, so that the changed item is shown again.
 */
#include "commands/TembryLSopener.h"

#include "commands/AppsearchLink.h"
#include "commands/TembryBatchClass.h"
#include "filesystem/AliasesAndVolumes.h"
#include "filesystem/Applications.h"
#include "filesystem/FinderCommands.h"
#include "filesystem/FolderitemExt2.h"
#include "filesystem/OpeningApplications.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "foundation/TextUtilitiesModul.h"
#include "foundation/globalrunning.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/TembryFarray.h"
#include "inspector/XZelmoArray.h"
#include "desktop/DroppedItems.h"
#include "desktop/FileChooser.h"
#include "desktop/FileIcons.h"
#include "items/LinkTargets.h"
#include "desktop/MimeApps.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "windows/TBMacWindows.h"
#include "windows/WindowModul.h"

#include <QDropEvent>
#include <QMimeData>

#include <exception>

namespace {

QString menuText(const QString& name)
{
    return QString::fromUtf8(TextUtilitiesModul::convertFDname(name));
}

std::unique_ptr<HCMenu> freshMenu()
{
    auto menu = std::make_unique<HCMenu>();
    menu->setFontSize(Masse::Emenufontsize);
    return menu;
}

ConItem& addMenuItem(HCMenu& menu, const QString& text)
{
    menu.append(std::make_unique<ConItem>(text));
    // The menu owns the item; the reference is for setting it up and must not outlive the menu,
    // which the next click replaces.
    return *menu.Items().back();
}

void setItemIcon(ConItem& item, const FolderItem& of)
{
    const QIcon icon = FileIcons::iconFor(of.path());
    if (icon.isNull())
        return;
    item.setIconRef(icon);
    item.seticonid(1);
}

// The user's own applications: where the desktop looks first for launcher entries.
FolderItem userApplicationsFolder()
{
    const FolderItem folder = FolderItem::fromPath(MimeApps::applicationFolders().value(0));
    return FolderitemExt2::FSExists(folder) && folder.Directory() ? folder : FolderItem();
}

// Runs the chooser in the folder last chosen from (at first the user's applications, else
// fallback); nil when it was cancelled or the chosen item is gone.
FolderItem chooseExisting(FileChooser::Request request, QWidget* parent, const FolderItem& fallback)
{
    // The matching call with 0 comes straight after the chooser, ahead of the check for an empty
    // path, so a cancelled choice ends this state too.
    TBMacWindows::DialogStopFB(1);
    request.actionButton = QStringLiteral("Choose");
    request.cancelButton = QStringLiteral("Cancel");
    // Both choosers share this start folder. The fallback counts only while the folder is nil and
    // the user has no applications folder; once filled, the value stays for later calls.
    // chooseApplication moves it to the parent of the chosen application, chooseOriginal leaves it
    // alone.
    if (Masse::EchooseAppF.isNil())
        Masse::EchooseAppF = userApplicationsFolder();
    if (Masse::EchooseAppF.isNil())
        Masse::EchooseAppF = fallback;
    request.folder = Masse::EchooseAppF.path();
    const QString path = FileChooser::current().chooseFile(request, parent);
    TBMacWindows::DialogStopFB(0);
    if (path.isEmpty())
        return FolderItem();
    const FolderItem chosen = FolderItem::fromPath(path);
    return FolderitemExt2::FSExists(chosen) ? chosen : FolderItem();
}

bool commandHeld()
{
    return WindowModul::modifiersNow().testFlag(Qt::ControlModifier);
}

}

// Waits for the choice and checks it, because the callers use the index on Items() without a test
// of their own. A dismissed menu, or an answer from a menu other than this one, gives -1.
int TembryLSopener::popUp()
{
    const QPoint at = mapToGlobal(QPoint(1, 0));
    HCMenu* chosen = menu->Open(at.x(), getTop());
    if (chosen != menu.get() || chosen->SelectedItem() < 0 || chosen->SelectedItem() >= int(menu->Items().size()))
        return -1;
    return chosen->SelectedItem();
}

bool TembryLSopener::MDApp(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    try {
        menu = freshMenu();
        FolderItem own;
        FolderItem standard;
        bool same = false;
        if (!gf.isNil()) {
            own = OpeningApplications::forItem(gf);
            standard = OpeningApplications::defaultFor(gf);
            // The two are compared by display name. With own "Editor" and default "Viewer" the
            // menu starts with a checked "Editor" and an unchecked "Viewer (default)"; when both
            // are "Viewer" there is just one line, "Viewer (default)", and it is checked.
            same = !own.isNil() && !standard.isNil()
                && OpeningApplications::displayName(own) == OpeningApplications::displayName(standard);
        }
        // Index of the checked line, or -1 for none. It can only be 0: own is added first, and
        // when own is the default its line is left out, so the default comes first.
        int checked = -1;
        if (!own.isNil() && !same) {
            ConItem& item = addMenuItem(*menu, menuText(OpeningApplications::displayName(own)));
            item.setUserInt(kOwnTag);
            item.setChecked(true);
            setItemIcon(item, own);
            checked = 0;
        }
        if (!standard.isNil()) {
            ConItem& item = addMenuItem(*menu, menuText(OpeningApplications::displayName(standard)) + QStringLiteral(" (default)"));
            item.setUserInt(kDefaultTag);
            item.setChecked(same);
            setItemIcon(item, standard);
            if (same)
                checked = 0;
        } else {
            addMenuItem(*menu, QStringLiteral("No default Application found"));
        }
        addMenuItem(*menu, QStringLiteral("-"));
        addMenuItem(*menu, QStringLiteral("Choose Application...")).setIndentLevel(1);
        ConItem& find = addMenuItem(*menu, QStringLiteral("Find Application..."));
        find.setIndentLevel(1);
        // Without a pick function there is nothing to run the search, so the line is shown but
        // cannot be chosen.
        find.setEnabled(static_cast<bool>(AppsearchLink::pick));
        if (checked >= 0)
            menu->setSelectedItem(checked);

        const int index = popUp();
        if (index < 0)
            return false;
        const ConItem& chosen = *menu->Items()[std::size_t(index)];
        // The tags are tested before the texts, so an application that happens to be named like
        // one of the fixed commands is still taken as an application.
        if (chosen.UserInt() == kDefaultTag)
            setApp(standard);
        else if (chosen.UserInt() == kOwnTag)
            setApp(own);
        else if (chosen.Text() == QLatin1String("Choose Application..."))
            chooseApplication();
        else if (chosen.Text() == QLatin1String("Find Application..."))
            findApplication();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryLSopener.MDApp"));
    }
    return false;
}

void TembryLSopener::findApplication()
{
    if (!AppsearchLink::pick)
        return;
    TBMacWindows::DialogStop(1);
    const FolderItem app = AppsearchLink::pick();
    TBMacWindows::DialogStop(0);
    // A search that ends without an existing application changes nothing.
    if (FolderitemExt2::FSExists(app))
        setApp(app);
}

void TembryLSopener::chooseApplication()
{
    FileChooser::Request request;
    request.title = QStringLiteral("Choose Other Application");
    request.prompt = QStringLiteral("Choose an application to open this document");
    request.applicationsOnly = true;
    const FolderItem chosen = chooseExisting(request, window(), FolderItem());
    if (chosen.isNil())
        return;
    // A typed name can get past the chooser's filter: only an application may open documents.
    if (!FolderitemExt::MIsApp(chosen)) {
        SystemBeep::current().beep();
        return;
    }
    // The folder is remembered only after the application check, so a refused choice does not move
    // the place where the next chooser starts.
    if (const FolderItem parent = chosen.Parent(); !parent.isNil())
        Masse::EchooseAppF = parent;
    setApp(chosen);
}

// The item is not passed on: the job runs over the current item set, so for a set shown as a group
// every item is given the application, although the button shows just the first. The display is
// reloaded whatever BatchExe answers, since some items may have changed before a failure or a
// stop.
void TembryLSopener::setApp(const FolderItem& app)
{
    try {
        TembryBatchClass job;
        job.pcom.append(QStringLiteral("Set Application to open with..."));
        job.Appf = app;
        job.BatchExe();
        if (Ereloaditem)
            Ereloaditem();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryLSopener.setApp"));
    }
}

bool TembryLSopener::MDAlias(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    try {
        menu = freshMenu();
        addMenuItem(*menu, QStringLiteral("Select new original..."));
        addMenuItem(*menu, QStringLiteral("Show Original in Finder"));
        const int index = popUp();
        if (index < 0)
            return false;
        const QString text = menu->Items()[std::size_t(index)]->Text();
        if (text == QLatin1String("Select new original...")) {
            chooseOriginal();
        } else if (text == QLatin1String("Show Original in Finder") && !gf.isNil()) {
            FolderItem original;
            bool stop = false;
            // An answer of 0 means that original has been filled in; with any other nothing is
            // shown in the Finder.
            if (FolderitemExt::MresolveAliasfromFDialog(gf, original, 1, stop) == 0) {
                QString message;
                int error = 0;
                FolderitemExt::MAEShowInFinder(original, message, error);
            }
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryLSopener.MDAlias"));
    }
    return false;
}

void TembryLSopener::chooseOriginal()
{
    FileChooser::Request request;
    request.title = QStringLiteral("Select new original");
    request.prompt = MacErrors::MreturnDialogwithFName(
        QStringLiteral("Choose the item that you want alias '<name>' to open."), gf);
    const FolderItem chosen = chooseExisting(request, window(), FolderItem::DesktopFolder());
    if (!chosen.isNil())
        setAlias(chosen);
}

// Makes the checks before the link is touched, so a missing original, a missing gf or a gf that is
// no alias leaves everything as it was. A nil original is ignored without a message.
void TembryLSopener::setAlias(const FolderItem& newOriginal)
{
    if (newOriginal.isNil())
        return;
    const auto report = [](int error, const FolderItem& item) {
        MacErrors::Mdialog2(MacErrors::MreturnTextForErrNumber(error, kAliasErrorSource, item), QStringLiteral("OK"),
                            QString(), QString());
    };
    if (!FolderitemExt2::FSExists(newOriginal)) {
        report(-43, newOriginal);
        return;
    }
    if (!FolderitemExt2::FSExists(gf)) {
        SystemBeep::current().beep();
        return;
    }
    if (!gf.Alias()) {
        report(-43, gf);
        return;
    }
    // Retargeting comes before the type and creator are written: when it fails, the link keeps its
    // old codes along with its old target.
    if (const int error = LinkTargets::retarget(gf.nativePath(), newOriginal.nativePath()); error != 0) {
        report(error, gf);
        return;
    }
    // A link to a folder tells its kind itself; one to a file carries the file's codes.
    const bool folder = newOriginal.Directory();
    const QString fileType = folder ? QString() : newOriginal.MacType();
    const QString creator = folder ? QString() : newOriginal.MacCreator();
    // A code is written only where it differs. For a folder neither is written, so the empty
    // strings above never reach the item.
    if (!folder && gf.MacType() != fileType)
        gf.setMacType(fileType);
    if (!folder && gf.MacCreator() != creator)
        gf.setMacCreator(creator);
    FolderitemExt2::FSFinderupdateWOR(gf);
    if (Ereloaditem)
        Ereloaditem();
}

bool TembryLSopener::MDDir(int x, int y)
{
    Q_UNUSED(x) Q_UNUSED(y)
    try {
        if (!FolderitemExt2::FSExists(gf)) {
            SystemBeep::current().beep();
            return false;
        }
        setEnabled(true);
        QList<FolderItem> entries;
        // Entries that no longer exist are dropped before sorting, so they take no line in the
        // menu.
        for (const FolderItem& entry : gf.children()) {
            if (FolderitemExt2::FSExists(entry))
                entries.append(entry);
        }
        TembryFarray sorter(entries);
        sorter.sort(TembryFarray::kName, 0);
        sorter.GetArray(entries);

        menu = freshMenu();
        for (int i = 0; i < entries.size(); ++i) {
            ConItem& item = addMenuItem(*menu, menuText(entries[i].DisplayName()));
            setItemIcon(item, entries[i]);
            // The line carries its position in the sorted list, which is how the choice is traced
            // back to its entry. entries must therefore keep its order from here on.
            item.setUserInt(i);
        }
        const int index = popUp();
        if (index < 0)
            return false;
        const int at = menu->Items()[std::size_t(index)]->UserInt();
        if (at < 0 || at >= entries.size())
            return false;
        const FolderItem entry = entries[at];
        // The menu may have been open for a while, so the entry is checked again before it is
        // used.
        if (!FolderitemExt2::FSExists(entry))
            return false;
        // Read after the menu has closed, so the keys held at the moment of choice count. Control
        // launches the entry, Shift shows it in the Finder, and with both held Control wins; with
        // neither, the entry becomes the item on display.
        const Qt::KeyboardModifiers held = WindowModul::modifiersNow();
        QString message;
        int error = 0;
        if (held.testFlag(Qt::ControlModifier)) {
            FolderitemExt::MAElaunch(entry, FolderItem(), message, error);
        } else if (held.testFlag(Qt::ShiftModifier)) {
            FolderitemExt::MAEShowInFinder(entry, message, error);
        } else {
            ItemDisplay::stopSelectionFollowing();
            if (XZelmoArray* set = ItemSet::shared().rules()) {
                // The set is emptied first, so the chosen entry replaces the earlier items instead
                // of joining them. This has to happen before the display call, which works from
                // the set.
                set->null();
                set->setF(entry);
            }
            ItemDisplay::MShowItemmmmmmmmmmmEXE(true, Masse::EAutoplay > 0, false, false, false, false);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryLSopener.MDDir"));
    }
    return false;
}

// Answers true without asking while Control is held or the user has turned the question off. That
// setting is shared: turned off at an application drop, it also silences the question for alias
// drops.
bool TembryLSopener::confirmDrop(const QString& text) const
{
    if (commandHeld() || Masse::Enoaskapp)
        return true;
    bool dontAsk = Masse::Enoaskapp;
    const int answer = MacErrors::Mdialog2(true, text, QStringLiteral("OK"), QStringLiteral("Cancel"), QString(),
                                           true, dontAsk);
    // Stored before the answer is looked at, so the choice not to be asked again is kept even when
    // this drop is cancelled.
    Masse::Enoaskapp = dontAsk;
    return answer != 2;
}

void TembryLSopener::dropEvent(QDropEvent* event)
{
    try {
        // Reported as a copy whatever was proposed, so that the source of the drag does not treat
        // it as a move and remove its own item.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        DropObject(DroppedItems::of(event->mimeData()));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryLSopener.DropObject"));
    }
}

void TembryLSopener::DropObject(const QList<FolderItem>& items)
{
    try {
        if (globalrunning::dragbugini())
            return;
        // The main window lets go of the flag when the pointer leaves it.
        const XZelmoArray* set = ItemSet::shared().rules();
        // setApp works on the item set, so a drop without any current item has nothing to act on.
        if (!set || set->model().items().isEmpty())
            return;
        // Only the first dropped item counts; an empty drop gives a default item here. A drop
        // while a folder is shown (type 2) has no effect.
        const FolderItem item = items.value(0);
        if (FolderitemExt2::FSExists(item)) {
            if (type == 1) {
                if (FolderitemExt::MIsApp(item)) {
                    if (confirmDrop(QStringLiteral("Do you really want to launch the selected items with this "
                                                   "application in future?\r\r(To suppress this dialog, hold the "
                                                   "command key) ")))
                        setApp(item);
                } else {
                    SystemBeep::current().beep();
                }
            } else if (type == 3) {
                if (confirmDrop(QStringLiteral("Do you really want to connect the alias with this item?")))
                    setAlias(item);
            }
        }
        globalrunning::dragbugend();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("TembryLSopener.DropObject"));
    }
}
