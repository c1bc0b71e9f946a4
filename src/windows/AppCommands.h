#pragma once

#include <QString>

// What the window framework asks of the application shell: zooming, the quick preview, the
// selection, the presentation, and the user-facing answers (alert, beep). The shell installs
// its implementation at start; until then the framework's handlers find none and do nothing.
class AppCommands {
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

    // The installed commands, or null before the shell installed any.
    static AppCommands* current();
    static void install(AppCommands* commands);   // not owned
};
