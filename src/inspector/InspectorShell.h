#pragma once

#include "infolist/InfoListShell.h"
#include "items/FolderItem.h"
#include "platform/Installable.h"

#include <QString>

// What the main window, its areas and bindings ask of the application: the area operations and
// the placement of the window's controls (which tests record), the display's re-shows, the
// file commands and batch jobs of the command buttons and swatches, and the windows and pages
// the window menu and the header buttons open. The application object installs itself at
// start; until then the standard one answers no and does nothing.
class InspectorShell : public Installable<InspectorShell> {
public:
    virtual ~InspectorShell() = default;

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

    virtual void MShowPrefs() {}
    virtual void mshowabout() {}
    // Hooks for the maker's web pages: the application object may fill them, and nothing does by
    // default (their menu items stay disabled).
    virtual void Qwebsite() {}
    virtual void Qversioncheck() {}
    virtual void MshowHistorywindow() {}
    virtual void Mshowpathwindow() {}
    virtual void showFieldProperties() {}
    virtual void showpresenter() {}
    virtual void Mwindowreset() {}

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
    // A display of the current item that re-shows the picture too.
    virtual void MShowItemmmmmmmmmmmCheckImage(const InfoListShell::ShowOptions& options) { Q_UNUSED(options) }
    // The shown item again at once, information only, after a control changed it: "kRperm"
    // (permissions, renaming) or "kropenwith" (the opener buttons).
    virtual void MShowItemReload(const QString& kind) { Q_UNUSED(kind) }

    // The main window's update once following stopped; the enablers read again; the main
    // window's header button that shows whether the program is in front.
    virtual void XXStopAutoscan() {}
    virtual void XXELoadEnabler() {}
    virtual void redrawFrontStateButton() {}

    static InspectorShell& standard();
};
