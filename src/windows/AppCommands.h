#pragma once

#include "platform/Installable.h"

#include <QString>

// What the window framework asks of the application shell: zooming, the quick preview, the
// selection, the presentation, and the user-facing answers (alert, beep). The shell installs
// its implementation at start; until then the standard one does nothing.
class AppCommands : public Installable<AppCommands> {
public:
    virtual ~AppCommands() = default;

    virtual void Mzoomin() = 0;
    virtual void Mzoomout() = 0;
    virtual void XXcheckFrontApp() = 0;
    virtual void M_Frontcheck() = 0;
    virtual void MopenQuickprev(bool open) = 0;
    virtual void IconFamilyClose() = 0;

    // The main window: is it visible (a parked window counts as visible), and its commands.
    virtual bool mainWindowVisible() = 0;
    virtual void XXGetFinderSelection() = 0;
    virtual void XXSwitchAutoScan() = 0;
    virtual void XXsetGroupinfo() = 0;
    virtual bool selectionShownAsGroup() = 0;     // the item set exists and is shown as a group

    // Ends the running presentation, closing its control panel when closePanel is true.
    virtual void endPresentation(bool closePanel) = 0;

    // The program's alert with up to three buttons; answers the number of the button pressed.
    virtual int alert(const QString& text, const QString& b1, const QString& b2, const QString& b3) = 0;
    virtual void beep() = 0;

    // The application object's gates of the menu bar: set while a dialog records a key, and
    // once the user chose Quit (the main window closes only then). The application object
    // inherits them; it declares no flags of these names of its own.
    static inline bool Menublocker = false;
    static inline bool EFinalQuit = false;

    // What the menus carry out in subsystems that may not be built yet. The menus keep an
    // item disabled while hasMenuCommand answers false for its command; the defaults do nothing.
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
    };
    virtual bool hasMenuCommand(MenuCommand command) { Q_UNUSED(command) return false; }

    // The file-command dispatcher, by command text ("Open ", "Resolve Alias", ...).
    virtual void MFileCommand(const QString& command) { Q_UNUSED(command) }
    // The current item set: how many items it holds, and whether the current one is an alias.
    virtual int currentItemCount() { return 0; }
    virtual bool currentItemIsAlias() { return false; }

    virtual void MShowPrefs() {}
    virtual void mshowabout() {}
    virtual void Qwebsite() {}
    virtual void Qversioncheck() {}
    virtual void qsupport() {}
    virtual void MshowHistorywindow() {}
    virtual void Mshowpathwindow() {}
    virtual void showFieldProperties() {}

    // Apply the stored state of the preview (2), info (3) and comment (4) areas.
    virtual void MopenList2() {}
    virtual void MopenList3() {}
    virtual void MopenList4() {}
    virtual void MposAll(bool relayout, bool redraw) { Q_UNUSED(relayout) Q_UNUSED(redraw) }
    // Folds the torn-off preview back into the main window and shows the picture again.
    virtual void foldPreviewBack() {}
    // Schedules a display of the current item; the CheckImage form re-shows the picture too.
    struct ShowOptions {
        bool previewButton = false, playNow = false, errorMessage = false;
        bool infoOnly = false, noMetadata = false, forceReload = false;
    };
    virtual void MShowItemmmmmmmmmmm(const ShowOptions& options) { Q_UNUSED(options) }
    virtual void MShowItemmmmmmmmmmmCheckImage(const ShowOptions& options) { Q_UNUSED(options) }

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
