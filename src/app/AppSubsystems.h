#pragma once

#include "commands/CommandsShell.h"
#include "formats/ResultCodes.h"
#include "platform/Installable.h"

#include <QStringList>

// What the application's own start-up and menus ask of the subsystems and no floor below
// asks: the start-up steps in the order the application runs them, what a message or a
// document brings, and the menus' questions and commands. The application object implements
// it and installs itself; a test installs a recorder in its place.
class AppSubsystems : public Installable<AppSubsystems> {
public:
    virtual ~AppSubsystems() = default;

    // The start-up of the subsystems above the window floor: the info list's areas, the
    // enablers' and the permission model, the tool paths (0 when every tool was found), the
    // user's own permissions, the main window made and laid out, the history, path and
    // templates windows that were open at the last quit, then the main window shown with its
    // columns set, redrawn and focused.
    virtual void MInfoLIstboxOpen() {}
    virtual void newPermissionModel() {}
    virtual int GetToolpathes() { return ResultCodes::kUnimplemented; }
    virtual int GetMyPermissions() { return ResultCodes::kUnimplemented; }
    virtual void MopenList() {}
    virtual void Mopenhist() {}
    virtual void Mopenpath() {}
    virtual void Mopentemp() {}
    virtual void showMainWindow() {}

    // The existing items the path texts name become the current item set, in order, and the
    // first is shown once the set is built (off the window thread for many); false while there
    // is no current item set.
    virtual bool showItemSet(const QStringList& paths) { Q_UNUSED(paths) return false; }
    // Floats the program's windows over the file manager (true) or lets them sink.
    virtual void XXswitchWindow(bool front) { Q_UNUSED(front) }

    // The current item set: how many items it holds, and whether the current one is an alias.
    virtual int currentItemCount() { return 0; }
    virtual bool currentItemIsAlias() { return false; }
    virtual void qsupport() {}
    virtual void mdostep(int step) { Q_UNUSED(step) }                 // the presentation

    // The styled-text editor and the hex view that have the focus, as the menus see them.
    struct TextEditorFocus {
        bool focused = false;
        bool canCopy = false;      // the selection is not empty
        bool canPaste = false;
        bool canUndo = false;
        bool canRedo = false;
    };
    virtual TextEditorFocus textEditorFocus() { return {}; }
    virtual bool hexViewFocused() { return false; }
    virtual void hexViewCommand(CommandsShell::EditorCommand command) { Q_UNUSED(command) }

    static AppSubsystems& standard();
};
