/*
 * Turns a chosen menu item into a call on whichever object does the work.
 * ApplicationAddMenuHandlers walks the bar once it exists and connects each action whose name is
 * registered to runHandler, which finds the function through a hash of case-folded names. The
 * functions then pass a command to an installed shell, send a file command as text, or pick the
 * focused editor through editing. canRun answers the enabling question from separate tables, so a
 * new item needs a handler row and, if it depends on something more, a row there too. Focus and
 * layout are read afresh from globalrunning and AreaLayoutModel at each call.
 */
#include "app/AppMenuHandlers.h"

#include "app/AppSubsystems.h"
#include "app/Tip.h"
#include "commands/CommandsShell.h"
#include "commands/FileCommands.h"
#include "controls/TexteditClass.h"
#include "foundation/Exc.h"
#include "foundation/Help.h"
#include "foundation/globalrunning.h"
#include "infolist/InfoListShell.h"
#include "inspector/AreaLayout.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/InspectorShell.h"
#include "desktop/AlertPresenter.h"
#include "items/FolderItem.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "text/Textmodul.h"
#include "text/Textworks_i.h"
#include "windows/Win.h"
#include "windows/WindowModul.h"
#include "windows/WindowShell.h"

#include <QAction>
#include <QCoreApplication>
#include <QHash>
#include <QMenu>
#include <QMenuBar>

namespace AppMenuHandlers {

namespace {

using Command = InspectorShell::MenuCommand;
using Editor = CommandsShell::EditorCommand;

// The application object as the interface that carries a command, or null before it installed
// itself there: then the menus do nothing.
template <class Shell>
Shell* app()
{
    // current() yields a reference, which cannot express absence, so isInstalled() has to be asked
    // first.
    return Shell::isInstalled() ? &Shell::current() : nullptr;
}

// A missing InspectorShell reads as a command that is not available: the && keeps hasMenuCommand
// from being called through a null pointer.
bool has(Command command)
{
    return app<InspectorShell>() && app<InspectorShell>()->hasMenuCommand(command);
}

// The main window ignores clicks while an area handler lays it out anew, on every way out.
class RelayoutGuard {
public:
    RelayoutGuard() { globalrunning::Eresizeredraw = true; }
    // The flag is on or off, not a count. An inner guard that ended would clear it while an outer
    // one still stood, so a handler holds one guard and must not call another handler that takes
    // its own.
    ~RelayoutGuard() { globalrunning::Eresizeredraw = false; }
    // A copy would clear the flag when it died, while the relayout was still going on.
    RelayoutGuard(const RelayoutGuard&) = delete;
    RelayoutGuard& operator=(const RelayoutGuard&) = delete;
};

// Hands the command to the application object, when there is one.
template <class Shell>
bool forward(void (Shell::*command)())
{
    // The type of the method pointer picks the object: forward(&WindowShell::XXGetFinderSelection)
    // asks for app<WindowShell>(), forward(&AppSubsystems::qsupport) for app<AppSubsystems>().
    if (Shell* shell = app<Shell>())
        (shell->*command)();
    // The same false comes back whether or not a shell was there, so the result does not tell if
    // the command ran.
    return false;
}

// The text is passed on unaltered, including the trailing blank of "Open ", so an edit to a
// caption in kFileItems changes what is sent.
bool fileCommand(const char* command)
{
    if (InspectorShell* shell = app<InspectorShell>())
        shell->MFileCommand(QString::fromUtf8(command));
    return false;
}

// An editing command: a focused edit field handles the items it registered for itself; else the
// styled-text editor, then the hex view, as far as the item serves them.
bool editing(Editor command, bool text, bool hex, bool (TexteditClass::*field)())
{
    if (TexteditClass* focused = globalrunning::EcurrEditField) {
        // The pointer is set for undo, redo, cut, copy, paste, clear and select all. The other
        // commands pass null and reach the switch, which acts only if the field is also a
        // Textworks_i.
        if (field) {
            (focused->*field)();
        } else if (auto* view = dynamic_cast<Textworks_i*>(focused)) {
            // A text view in an edit field (the plain-text field) saves, prints and finds itself.
            switch (command) {
            case Editor::Save: view->save(); break;
            case Editor::PageSetup: view->TpageSetup(); break;
            case Editor::Print: view->Tprint(); break;
            case Editor::Find: view->find(QString()); break;
            default: break;
            }
        }
        // A focused edit field ends the search even when it did nothing. FindHex, for example, has
        // no field method and falls to the default case, and the hex view is not asked.
        return false;
    }
    AppSubsystems* editors = app<AppSubsystems>();
    if (!editors)
        return false;
    // Copy and Select All pass both flags as true; the text editor is then asked first, and the
    // hex view gets the command only when the text editor lacks the focus.
    if (text && editors->textEditorFocus().focused)
        CommandsShell::current().textEditorCommand(command);
    else if (hex && editors->hexViewFocused())
        editors->hexViewCommand(command);
    return false;
}

// The items that send a file command, with its text; the same text decides their enabling.
struct FileItemRow {
    // Compared exactly, letter case included, by fileCommandOf and canRun, unlike the folded
    // lookup in handlerFor.
    const char* name;
    const char* command;
};

constexpr FileItemRow kFileItems[] = {
    {"EFfileopen", "Open "},
    {"makepreview", "Create Preview(s)"},
    {"makeThumb", "Create Icon"},
    {"efdeleteresource", "Delete Resource"},
    {"EFQuickdelete", "Delete"},
    {"EFshoworiginal", "Resolve Alias"},
    {"EFputawayvolume", "Eject Volume"},
};

// The handlers below pass their names as literals, so a row renamed in the table must be renamed
// there as well; otherwise the search runs through and the handler sends the fallback text instead
// of its command.
const char* fileCommandOf(const char* name)
{
    for (const FileItemRow& row : kFileItems) {
        if (qstrcmp(row.name, name) == 0)
            return row.command;
    }
    return "";
}

bool EFfileopen_Action() { return fileCommand(fileCommandOf("EFfileopen")); }
bool makepreview_Action() { return fileCommand(fileCommandOf("makepreview")); }
bool makeThumb_Action() { return fileCommand(fileCommandOf("makeThumb")); }
bool efdeleteresource_Action() { return fileCommand(fileCommandOf("efdeleteresource")); }
bool EFQuickdelete_Action() { return fileCommand(fileCommandOf("EFQuickdelete")); }
bool EFshoworiginal_Action() { return fileCommand(fileCommandOf("EFshoworiginal")); }
bool EFputawayvolume_Action() { return fileCommand(fileCommandOf("EFputawayvolume")); }

// Undo, Redo, Cut, Paste and Clear pass hex as false, so a focused hex view does not receive them;
// Copy and Select All serve both editors.
bool editundo_Action() { return editing(Editor::Undo, true, false, &TexteditClass::editundo); }
bool Editredo_Action() { return editing(Editor::Redo, true, false, &TexteditClass::Editredo); }
bool editcut_Action() { return editing(Editor::Cut, true, false, &TexteditClass::editcut); }
bool editcopy_Action() { return editing(Editor::Copy, true, true, &TexteditClass::editcopy); }
bool editpaste_Action() { return editing(Editor::Paste, true, false, &TexteditClass::editpaste); }
bool editclear_Action() { return editing(Editor::Clear, true, false, &TexteditClass::editclear); }
bool editselectall_Action() { return editing(Editor::SelectAll, true, true, &TexteditClass::editselectall); }
// With a null field method, a focused field saves, sets up the page or prints through the switch
// in editing, provided it is a text view.
bool filesavetext_Action() { return editing(Editor::Save, true, false, nullptr); }
bool fileprintersetup_Action() { return editing(Editor::PageSetup, true, false, nullptr); }
bool fileprinttext_Action() { return editing(Editor::Print, true, false, nullptr); }
// The find panel opens on the focused text view, else on the current one.
bool Tfind_Action()
{
    // The order is that of editing: the styled-text editor counts only when no edit field has the
    // focus. A focused field that is not a text view gives false, and the search goes to the
    // current view below.
    const bool textFocused = dynamic_cast<Textworks_i*>(globalrunning::EcurrEditField.data())
                             || (!globalrunning::EcurrEditField && app<AppSubsystems>() && app<AppSubsystems>()->textEditorFocus().focused);
    if (textFocused)
        return editing(Editor::Find, true, false, nullptr);
    // canRun tests the same view and the same openFindPanel for this item, so the two conditions
    // should change together.
    if (Textworks_i* view = Textmodul::ECurrEditOrWastefield; view && Textmodul::openFindPanel)
        view->find(QString());
    return false;
}
bool TfindG_Action() { return false; }
// The four hex searches pass text as false, so the focus of the styled-text editor is not even
// asked about before the hex view.
bool Hfindhex_Action() { return editing(Editor::FindHex, false, true, nullptr); }
bool HfindAsciiZ_Action() { return editing(Editor::FindAscii, false, true, nullptr); }
bool HfindHexG_Action() { return editing(Editor::FindNextHex, false, true, nullptr); }
bool HfindAsciiG_Action() { return editing(Editor::FindNextAscii, false, true, nullptr); }

bool Fileshowmain_Action()
{
    if (!app<WindowShell>())
        return false;
    // Only the value 1 zooms out; any other state zooms in.
    if (AreaLayoutModel::current().ezu1() == 1) {
        globalrunning::qq(QStringLiteral("zoomaout"));
        WindowShell::current().Mzoomout();
    } else {
        globalrunning::qq(QStringLiteral("zoomin"));
        WindowShell::current().Mzoomin();
    }
    return false;
}

// As hot key 3: the quick preview opens or closes; a presentation keeps it shut.
bool XXquickpreview_Action()
{
    const AreaLayoutModel& layout = AreaLayoutModel::current();
    // The argument is the wanted new state, the reverse of the present one: with ezuQP() at 0 the
    // call gets true and opens the preview, with 1 it gets false and closes it.
    if (app<WindowShell>() && layout.EzuS() != 1)
        WindowShell::current().MopenQuickprev(layout.ezuQP() == 0);
    return false;
}

bool XXgetSelection_Action() { return forward(&WindowShell::XXGetFinderSelection); }

// Gives an area a window of its own, then shows the item again and repositions everything. It sets
// the state without toggling, so choosing the item a second time goes through the same steps
// again.
bool tearOff(int area, void (InspectorShell::*apply)(), const char* where)
{
    try {
        if (!app<InspectorShell>())
            return false;
        // Taken after the test for the shell, so the early return leaves the flag untouched.
        const RelayoutGuard relayout;
        // Written before apply runs, so whatever reads the model from there on already finds the
        // area as its own window.
        AreaLayoutModel::current().setAreaState(area, AreaLayout::kOwnWindow);
        (InspectorShell::current().*apply)();
        InfoListShell::ShowOptions options;
        options.previewButton = true;
        InfoListShell::current().MShowItemmmmmmmmmmm(options);
        InspectorShell::current().MposAll(true, true);
    } catch (...) {
        // Unwinding has already destroyed the guard here, so the main window takes clicks again
        // before the error is reported.
        Exc::MR(std::current_exception(), QLatin1String(where));
    }
    return false;
}

// The area and the opening method have to belong together: tearOff marks the one and runs the
// other without comparing them.
bool showInfo_Action() { return tearOff(AreaLayout::kInfo, &InspectorShell::MopenList3, "App.showInfo_Action"); }
bool showcomment_Action()
{
    return tearOff(AreaLayout::kComment, &InspectorShell::MopenList4, "App.showcomment_Action");
}

// Does not go through tearOff because its steps differ: a second choice folds the preview back,
// the windows are placed before the item is shown, and the item is shown with a forced reload.
bool showPreview_Action()
{
    if (!app<InspectorShell>())
        return false;
    const RelayoutGuard relayout;
    AreaLayoutModel& layout = AreaLayoutModel::current();
    if (layout.ezu2() == AreaLayout::kOwnWindow) {
        InspectorShell::current().foldPreviewBack();
        // Leaving here also ends the guard, so the fold-back path needs no reset of its own.
        return false;
    }
    layout.setEzu2(AreaLayout::kOwnWindow);
    InspectorShell::current().MopenList2();
    InspectorShell::current().MposAll(true, true);
    InfoListShell::ShowOptions options;
    options.previewButton = true;
    options.forceReload = true;
    InspectorShell::current().MShowItemmmmmmmmmmmCheckImage(options);
    return false;
}

bool showhistory_Action() { return forward(&InspectorShell::MshowHistorywindow); }

bool showpath_Action() { return forward(&InspectorShell::Mshowpathwindow); }

bool ShowInfoFieldProp_Action()
{
    try {
        if (app<InspectorShell>())
            InspectorShell::current().showFieldProperties();
    } catch (...) {
        // The error stops here under the handler's name, and the caller gets the same false as
        // after a success.
        Exc::MR(std::current_exception(), QStringLiteral("App.ShowInfoFieldProp_Action"));
    }
    return false;
}

bool ShowResourceEdit_Action()
{
    Masse::ezu30 = 1;
    return false;
}

bool ShowMag_Action() { return false; }

bool winpresenter_Action() { return forward(&InspectorShell::showpresenter); }

bool winpresenterhide_Action()
{
    if (app<WindowShell>())
        WindowShell::current().endPresentation(true);
    return false;
}

bool showall_Action()
{
    try {
        WindowModul::MWallWindowsToFront();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.showall_Action"));
    }
    return false;
}

bool MZeroPos_Action() { return forward(&InspectorShell::Mwindowreset); }

bool winswitchEmbedding_Action()
{
    // Flips the shared flag and nothing else; no window is laid out anew from here.
    Win::EEmbeddAllWins = !Win::EEmbeddAllWins;
    return false;
}

bool Prefs_Action() { return forward(&InspectorShell::MShowPrefs); }

bool FileQuit_Action()
{
    // An edited text is asked about first, as before another item is shown; one that was to be
    // saved and is not in its file keeps the program running.
    if (!Textmodul::checktextchanged())
        return false;
    // Both flags change only after the question about the text has let the quit pass, so a refused
    // quit leaves the running program's state as it was.
    WindowShell::EFinalQuit = true;
    // Must be cleared before quit(): a window that closes while it still stands would be stored as
    // closed.
    StringKonstanten::Estartupfertig = false;
    // The framework's own quit follows the chosen item.
    QCoreApplication::quit();
    return false;
}

bool vyhelp_Action()
{
    Help::MSHowHelp(QString());
    return false;
}

bool ShowiTips_Action()
{
    Tip* tips = Tip::get();
    tips->show();
    // show() does nothing for a window that is already visible, so raise() is what brings it to
    // the front on a second choice.
    tips->raise();
    return false;
}

bool support_Action() { return forward(&AppSubsystems::qsupport); }

bool About_Action()
{
    try {
        if (app<InspectorShell>())
            InspectorShell::current().mshowabout();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.mshowabout"));
    }
    return false;
}

bool MQweb_Action() { return forward(&InspectorShell::Qwebsite); }

bool MQcheckversion_Action() { return forward(&InspectorShell::Qversioncheck); }

// Moves to the previous item for -1 and the next for 1. While a presentation runs the step goes to
// it, otherwise to the item set; canRun makes the same split when it enables the two items.
bool step(int direction)
{
    if (!app<AppSubsystems>())
        return false;
    if (AreaLayoutModel::current().EzuS() == 1)
        AppSubsystems::current().mdostep(direction);
    else
        CommandsShell::current().XXNextItem(false, false, direction);
    return false;
}

bool NaviPrev_Action() { return step(-1); }
bool naviNext_Action() { return step(1); }

struct HandlerRow {
    const char* name;         // as registered; items are matched without letter case
    // runHandler ignores the returned bool; it reports only whether a row was found.
    bool (*handler)();
};

// An item without a row here is not connected. handlerFor keeps pointers to these rows, so the
// table must stay in static storage. Several names may share a function, as Prefs and Fileprefs
// do.
constexpr HandlerRow kHandlers[] = {
    {"EFfileopen", &EFfileopen_Action},
    {"makepreview", &makepreview_Action},
    {"makeThumb", &makeThumb_Action},
    {"efdeleteresource", &efdeleteresource_Action},
    {"EFQuickdelete", &EFQuickdelete_Action},
    {"EFshoworiginal", &EFshoworiginal_Action},
    {"EFputawayvolume", &EFputawayvolume_Action},
    {"editundo", &editundo_Action},
    {"Editredo", &Editredo_Action},
    {"editcut", &editcut_Action},
    {"editcopy", &editcopy_Action},
    {"editpaste", &editpaste_Action},
    {"editclear", &editclear_Action},
    {"editselectall", &editselectall_Action},
    {"filesavetext", &filesavetext_Action},
    {"fileprintersetup", &fileprintersetup_Action},
    {"fileprinttext", &fileprinttext_Action},
    {"Tfind", &Tfind_Action},
    {"TfindG", &TfindG_Action},
    {"Hfindhex", &Hfindhex_Action},
    {"HfindAsciiZ", &HfindAsciiZ_Action},
    {"HfindHexG", &HfindHexG_Action},
    {"HfindAsciiG", &HfindAsciiG_Action},
    {"Fileshowmain", &Fileshowmain_Action},
    {"XXquickpreview", &XXquickpreview_Action},
    {"XXgetSelection", &XXgetSelection_Action},
    {"showInfo", &showInfo_Action},
    {"showcomment", &showcomment_Action},
    {"showPreview", &showPreview_Action},
    {"showhistory", &showhistory_Action},
    {"showpath", &showpath_Action},
    {"ShowInfoFieldProp", &ShowInfoFieldProp_Action},
    {"ShowResourceEdit", &ShowResourceEdit_Action},
    {"ShowMag", &ShowMag_Action},
    {"winpresenter", &winpresenter_Action},
    {"winpresenterhide", &winpresenterhide_Action},
    {"showall", &showall_Action},
    {"MZeroPos", &MZeroPos_Action},
    {"winswitchEmbedding", &winswitchEmbedding_Action},
    {"Prefs", &Prefs_Action},
    {"Fileprefs", &Prefs_Action},
    {"FileQuit", &FileQuit_Action},
    {"vyhelp", &vyhelp_Action},
    {"ShowiTips", &ShowiTips_Action},
    {"support", &support_Action},
    {"About", &About_Action},
    {"MQweb", &MQweb_Action},
    {"MQcheckversion", &MQcheckversion_Action},
    {"NaviPrev", &NaviPrev_Action},
    {"naviNext", &naviNext_Action},
};

const HandlerRow* handlerFor(const QString& itemName)
{
    // Asked for every item as the bar is wired and at every enabling pass: one table search
    // by folded name, not a comparison with each row.
    static const QHash<QString, const HandlerRow*> byName = [] {
        QHash<QString, const HandlerRow*> rows;
        for (const HandlerRow& row : kHandlers) {
            // Both sides are folded, so an item named "FILEQUIT" and the row "FileQuit" meet at
            // "filequit".
            const QString folded = QString::fromLatin1(row.name).toCaseFolded();
            if (!rows.contains(folded))     // the first of two rows wins
                rows.insert(folded, &row);
        }
        return rows;
    }();
    // value() gives a null pointer for an unknown name, which the callers take as "no handler".
    return byName.value(itemName.toCaseFolded());
}

// What each item needs beyond the application object; items not listed need nothing else.
struct NeedRow {
    const char* name;
    Command command;
};

// Items that name the same command are enabled together: showInfo, showPreview and showcomment all
// depend on AreaLayout.
constexpr NeedRow kNeeds[] = {
    {"Prefs", Command::Preferences},             {"Fileprefs", Command::Preferences},
    {"About", Command::AboutBox},
    {"support", Command::MakerPages},
    {"Mqweb", Command::MakerPages},              {"MQcheckversion", Command::MakerPages},
    {"showhistory", Command::HistoryWindow},     {"showpath", Command::PathWindow},
    {"ShowInfoFieldProp", Command::FieldProperties}, {"showInfo", Command::AreaLayout},
    {"showPreview", Command::AreaLayout},        {"showcomment", Command::AreaLayout},
    {"winpresenter", Command::Presentation},     {"MZeroPos", Command::WindowReset},
    {"XXquickpreview", Command::QuickPreview},
};

// Carried out here, whether or not the application object is installed; the search submenu
// only opens.
constexpr const char* kOwnCommands[] = {
    "FileQuit", "vyhelp", "ShowiTips", "showall", "winswitchEmbedding", "ShowResourceEdit", "ShowMag", "TfindG", "Mfind",
};

}

// The tests run from the special to the general, and the first that matches decides. "showall" is
// true without any shell, "showpath" depends on PathWindow, and "editcut" reaches the last line,
// where its handler row is enough whatever has the focus.
bool canRun(const QString& itemName)
{
    // The find panel works on the current text view, whether or not it has the focus.
    if (itemName == QLatin1String("Tfind"))
        return Textmodul::openFindPanel && Textmodul::ECurrEditOrWastefield;
    // Has to come before the final lookup: "Mfind" has no handler row, so the submenu would
    // otherwise be reported as not runnable.
    for (const char* own : kOwnCommands) {
        if (itemName == QLatin1String(own))
            return true;
    }
    if (!app<InspectorShell>())
        return false;
    // Asks for the command that step would use at this moment, so the answer changes as a
    // presentation starts or ends.
    if (itemName == QLatin1String("NaviPrev") || itemName == QLatin1String("naviNext"))
        return has(AreaLayoutModel::current().EzuS() == 1 ? Command::Presentation : Command::ItemNavigation);
    for (const NeedRow& row : kNeeds) {
        if (itemName == QLatin1String(row.name))
            return has(row.command);
    }
    // A file command is enabled as the file command menu and the buttons enable it.
    for (const FileItemRow& row : kFileItems) {
        if (itemName == QLatin1String(row.name))
            return FileCommands::canRun(QString::fromUtf8(row.command));
    }
    return handlerFor(itemName) != nullptr;
}

// True means that a handler was found and called, not that it had any effect; a handler whose
// shell is not installed still counts.
bool runHandler(const QString& itemName)
{
    const HandlerRow* row = handlerFor(itemName);
    if (!row)
        return false;
    row->handler();
    return true;
}

void ApplicationAddMenuHandlers(QMenuBar* bar)
{
    if (!bar)
        return;
    // Works as a queue: the actions of each submenu are appended, so nested menus are reached at
    // any depth without recursion. An action that opens a submenu is itself checked for a handler
    // too.
    QList<QAction*> pending = bar->actions();
    while (!pending.isEmpty()) {
        QAction* item = pending.takeFirst();
        if (QMenu* menu = item->menu())
            pending.append(menu->actions());
        const QString name = item->objectName();
        // The property marks an action already connected. Without it, an action met twice, in two
        // menus or on a second call, would run its handler twice for one click. An unset property
        // reads as false.
        if (name.isEmpty() || !handlerFor(name) || item->property("menuHandler").toBool())
            continue;
        item->setProperty("menuHandler", true);
        // The name is captured by value because the lambda outlives this loop. With the item as
        // context object, the connection ends when the item is destroyed.
        QObject::connect(item, &QAction::triggered, item, [name] { runHandler(name); });
    }
}

}
