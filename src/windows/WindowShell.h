#pragma once

#include "platform/Installable.h"

#include <QString>

// What the window framework asks of the application: alert and beep, the layout state it
// reads, zooming and front-application tracking, selection following from the hot keys and the
// dock menu, the quick preview and the presentation's end. The application object installs
// itself at start; until then the standard one answers no and does nothing.
class WindowShell : public Installable<WindowShell> {
public:
    virtual ~WindowShell() = default;

    // The program's alert with up to three buttons; answers the number of the button pressed.
    virtual int alert(const QString& text, const QString& b1, const QString& b2, const QString& b3)
    {
        Q_UNUSED(text) Q_UNUSED(b1) Q_UNUSED(b2) Q_UNUSED(b3)
        return 0;
    }
    virtual void beep() {}

    // The application object's gates of the menu bar: set while a dialog records a key, and
    // once the user chose Quit (the main window closes only then). The application object
    // inherits them; it declares no flags of these names of its own.
    static inline bool Menublocker = false;
    static inline bool EFinalQuit = false;

    // The layout state the application's model keeps: the main window zoomed in (ezu1 1) or
    // out (0), the comment area's state (ezu4: 0 closed, 1 in the main window, 2 in a window
    // of its own), a presentation running (EzuS 1) and the quick preview open (ezuQP not 0).
    virtual int ezu1() { return 1; }
    virtual int ezu4() { return 0; }
    virtual int EzuS() { return 0; }
    virtual int ezuQP() { return 0; }

    // Zoom and front-application tracking.
    virtual void Mzoomin() {}
    virtual void Mzoomout() {}
    virtual void XXcheckFrontApp() {}
    virtual void M_Frontcheck() {}
    // Whether the main window is visible (a parked window counts as visible).
    virtual bool mainWindowVisible() { return false; }

    // Following the file manager's selection, and whether the item set is shown as a group.
    virtual void XXGetFinderSelection() {}
    virtual void XXSwitchAutoScan() {}
    virtual void XXsetGroupinfo() {}
    virtual bool selectionShownAsGroup() { return false; }

    virtual void MopenQuickprev(bool open) { Q_UNUSED(open) }
    virtual void IconFamilyClose() {}
    // Ends the running presentation, closing its control panel when closePanel is true.
    virtual void endPresentation(bool closePanel) { Q_UNUSED(closePanel) }

    // No application: every command does nothing, every question answers no.
    static WindowShell& standard();
};
