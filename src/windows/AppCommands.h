#pragma once

#include "formats/ResultCodes.h"
#include "platform/FolderItem.h"
#include "platform/Installable.h"

#include <QList>
#include <QString>
#include <QStringList>

// The one hand-off between the application and the subsystems. The window framework and the
// floors below ask the application shell through it (zooming, the selection, the quick preview,
// the presentation, the menus' commands, the focused editor, alert and beep), and the
// application's own start-up, Apple events and menus reach the subsystems above the window
// floor through it. The application object implements it and installs itself at start;
// until then the standard one does nothing.
//
// An operation of a subsystem not built yet does nothing and answers that nothing is there:
// false, an empty item set, kUnimplemented; a menu item stays disabled while hasMenuCommand
// answers false for its command. Each subsystem is filled in by overriding its operations in
// the application object.
class AppCommands : public Installable<AppCommands> {
public:
    virtual ~AppCommands() = default;

    // The program's alert with up to three buttons; answers the number of the button pressed.
    virtual int alert(const QString& text, const QString& b1, const QString& b2, const QString& b3) = 0;
    virtual void beep() = 0;

    // The application object's gates of the menu bar: set while a dialog records a key, and
    // once the user chose Quit (the main window closes only then). The application object
    // inherits them; it declares no flags of these names of its own.
    static inline bool Menublocker = false;
    static inline bool EFinalQuit = false;

    // The layout state the application's model keeps, for the floors below it: the main window
    // zoomed in (ezu1 1) or out (0), the state of the info (ezu3) and comment (ezu4) areas (0
    // closed, 1 in the main window, 2 in a window of their own), a presentation running (EzuS
    // 1) and the quick preview open (ezuQP not 0).
    virtual int ezu1() { return 1; }
    virtual int ezu3() { return 0; }
    virtual int ezu4() { return 0; }
    virtual int EzuS() { return 0; }
    virtual int ezuQP() { return 0; }

    // Zoom and front-application tracking.
    virtual void Mzoomin() {}
    virtual void Mzoomout() {}
    virtual void XXcheckFrontApp() {}
    virtual void M_Frontcheck() {}
    // Floats the program's windows over the file manager (true) or lets them sink.
    virtual void XXswitchWindow(bool front) { Q_UNUSED(front) }

    // The main window: made and laid out, then shown with its columns set, redrawn and
    // focused; whether it is visible (a parked window counts as visible); its header button.
    virtual void MopenList() {}
    virtual void showMainWindow() {}
    virtual bool mainWindowVisible() { return false; }
    virtual void redrawFrontStateButton() {}

    // Following the file manager's selection, and the item set it fills.
    virtual void XXGetFinderSelection() {}
    virtual void XXStopAutoscan() {}              // the main window's update once following stopped
    virtual void XXSwitchAutoScan() {}
    virtual void XXsetGroupinfo() {}
    virtual bool selectionShownAsGroup() { return false; }   // the item set exists and is shown as a group
    // The existing items the path texts name become the current item set, in order, and the
    // first is shown once the set is built (off the window thread for many); false while there
    // is no current item set.
    virtual bool showItemSet(const QStringList& paths) { Q_UNUSED(paths) return false; }
    // The item as the only one of the item set, shown at once.
    virtual void XXListFolder(const FolderItem& item) { Q_UNUSED(item) }

    virtual void MopenQuickprev(bool open) { Q_UNUSED(open) }
    virtual void IconFamilyClose() {}
    // Ends the running presentation, closing its control panel when closePanel is true.
    virtual void endPresentation(bool closePanel) { Q_UNUSED(closePanel) }
    // Applies the standard IPTC or QuickTime template to the current items.
    virtual void UseIptcStandard() {}

    // The start-up of the subsystems above the window floor, in the order the application runs
    // them: the info list's areas, the enablers, the permissions model and the tool paths
    // (0 when every tool was found), the user's own permissions, and the history, path and
    // templates windows that were open at the last quit.
    virtual void MInfoLIstboxOpen() {}
    virtual void XXELoadEnabler() {}
    virtual void newPermissionModel() {}
    virtual int GetToolpathes() { return ResultCodes::kUnimplemented; }
    virtual int GetMyPermissions() { return ResultCodes::kUnimplemented; }
    // An item's owner and group with the access texts of owner, group and others ("Read &
    // Write", "Read only", "Write only (Drop Box)", "No Access") and its mode bits, for the info
    // list's Permissions rows; kind 1 asks for the owner's and group's names.
    struct PermissionTexts {
        QString owner, ownerAccess, group, groupAccess, othersAccess;
        int mode = 0;
        bool isOwner = false;
        bool inGroup = false;
    };
    virtual int Getpermissiontranslation(int kind, const FolderItem& item, PermissionTexts& texts)
    {
        Q_UNUSED(kind) Q_UNUSED(item) Q_UNUSED(texts)
        return ResultCodes::kUnimplemented;
    }
    virtual void Mopenhist() {}
    virtual void Mopenpath() {}
    virtual void Mopentemp() {}

    // What the menus carry out in subsystems that may not be built yet. The menus keep an
    // item disabled while hasMenuCommand answers false for its command.
    enum class MenuCommand {
        FileCommands,        // MFileCommand and the current item set
        Preferences,
        AboutBox,
        MakerPages,          // the maker's home, downloads and support pages
        HistoryWindow,
        PathWindow,
        FieldProperties,
        AreaLayout,          // tearing areas off, relaying the main window out, showing the item
        Presentation,        // starting one and stepping through it
        ItemNavigation,
        WindowReset,
        StoredPreviews,      // creating stored previews and thumbnail icons
        QuickPreview,        // the quick preview window
        MetadataTemplates,   // applying the standard IPTC or QuickTime template ("Use Standard")
        TextEditor,          // the styled-text editor's own commands (saving its text)
    };
    virtual bool hasMenuCommand(MenuCommand command) { Q_UNUSED(command) return false; }

    // The file-command dispatcher, by command text ("Open ", "Resolve Alias", ...).
    virtual void MFileCommand(const QString& command) { Q_UNUSED(command) }
    // With the dispatcher code (10 a lossless JPEG batch, 123 a shell script item over the set)
    // and the item; a plain command without an item is the form above.
    virtual void MFileCommand(const QString& command, int code, const FolderItem& item)
    {
        if (code == 0 && item.isNil())
            MFileCommand(command);
    }
    // One command as one batch job over the current item set, which is then shown again: an
    // attribute command ("Lock", "Set stationary", "Custom icon", "Invisible", "Extension
    // visible") with its flag, or "Change label" with value the label.
    virtual void MfileExeBatch(const QString& command, bool flag, int value)
    {
        Q_UNUSED(command) Q_UNUSED(flag) Q_UNUSED(value)
    }
    virtual void MfileExeBatchBool(const QString& command, bool flag) { MfileExeBatch(command, flag, 0); }
    virtual void MfileExeBatchInteger(const QString& command, int value) { MfileExeBatch(command, false, value); }
    // The command as a batch job, nothing shown again ("Show in Finder").
    virtual void MfileExeBatchWOReload(const QString& command) { Q_UNUSED(command) }
    // The command as a batch job; the item shown again once the job changed one ("Delete Previews").
    virtual void MfileExeBatchPreview(const QString& command) { Q_UNUSED(command) }
    // The lossless JPEG transformation of the item set; the shell script run over it.
    virtual void MfileExeBatchjpeg(const QString& transformation) { Q_UNUSED(transformation) }
    virtual void MfileExeBatchShellScripts(int code, const FolderItem& script) { Q_UNUSED(code) Q_UNUSED(script) }
    // The current item set: how many items it holds, and whether the current one is an alias.
    virtual int currentItemCount() { return 0; }
    virtual bool currentItemIsAlias() { return false; }

    virtual void MShowPrefs() {}
    virtual void mshowabout() {}
    // Hooks for the maker's web pages: the application object may fill them, and nothing does by
    // default (their menu items stay disabled).
    virtual void Qwebsite() {}
    virtual void Qversioncheck() {}
    virtual void qsupport() {}
    virtual void MshowHistorywindow() {}
    virtual void Mshowpathwindow() {}
    virtual void showFieldProperties() {}

    // Apply the stored state of the top (1), preview (2), info (3) and comment (4) areas; then
    // the one placement of the main window's controls, with fitHeight its height too.
    virtual void MopenList1() {}
    virtual void MopenList2() {}
    virtual void MopenList3() {}
    virtual void MopenList4() {}
    virtual void MposAll(bool fitHeight, bool second) { Q_UNUSED(fitHeight) Q_UNUSED(second) }
    // The main window's image view stops drawing (true) while a caller lays the window out.
    virtual void NoWindowUpdates(bool on) { Q_UNUSED(on) }
    // Folds the torn-off preview back into the main window and shows the picture again.
    virtual void foldPreviewBack() {}
    // Schedules a display of the current item; the CheckImage form re-shows the picture too.
    struct ShowOptions {
        bool previewButton = false, playNow = false, errorMessage = false;
        bool infoOnly = false, noMetadata = false, forceReload = false;
    };
    virtual void MShowItemmmmmmmmmmm(const ShowOptions& options) { Q_UNUSED(options) }
    virtual void MShowItemmmmmmmmmmmCheckImage(const ShowOptions& options) { Q_UNUSED(options) }
    // The shown item again at once, information only, after a control changed it: "kRperm"
    // (permissions, renaming) or "kropenwith" (the opener buttons).
    virtual void MShowItemReload(const QString& kind) { Q_UNUSED(kind) }
    // The program itself wrote the shown item: that write is no change for the next display.
    virtual void SetLastUpdateTime() {}

    virtual void showpresenter() {}
    virtual void mdostep(int step) { Q_UNUSED(step) }                 // the presentation
    virtual void XXNextItem(bool a, bool b, int step) { Q_UNUSED(a) Q_UNUSED(b) Q_UNUSED(step) }
    virtual void Mwindowreset() {}

    // The styled-text editor and the hex view that have the focus, as the menus see them.
    enum class EditorCommand {
        Undo, Redo, Cut, Copy, Paste, Clear, SelectAll, Save, PageSetup, Print, Find,
        FindHex, FindAscii, FindNextHex, FindNextAscii,
    };
    struct TextEditorFocus {
        bool focused = false;
        bool canCopy = false;      // the selection is not empty
        bool canPaste = false;
        bool canUndo = false;
        bool canRedo = false;
    };
    virtual TextEditorFocus textEditorFocus() { return {}; }
    virtual bool hexViewFocused() { return false; }
    virtual void textEditorCommand(EditorCommand command) { Q_UNUSED(command) }
    virtual void hexViewCommand(EditorCommand command) { Q_UNUSED(command) }

    // No shell: every command does nothing, every question answers no.
    static AppCommands& standard();
};
