#pragma once

#include "platform/FolderItem.h"

#include <QList>

#include <functional>
#include <type_traits>

// What the application object asks of the subsystems built on top of it or beside it: the main
// window and its item display, the info list, the kind lists, enablers, permissions, and the
// start-up windows. Each subsystem installs its operations when it exists; the application
// skips an operation nobody installed.
namespace AppServices {

// Main window, item set and zoom.
inline std::function<void()> MopenList;                 // creates and lays out the main window
inline std::function<void()> showMainWindow;            // shown, columns set, redrawn, focused
inline std::function<bool()> mainWindowVisible;         // a parked main window counts as visible
inline std::function<void()> Mzoomin;
inline std::function<void()> Mzoomout;
inline std::function<void()> XXGetFinderSelection;
inline std::function<void()> XXStopAutoscan;            // the main window's own update of it
inline std::function<void()> XXSwitchAutoScan;
inline std::function<void()> XXsetGroupinfo;
inline std::function<bool()> selectionShownAsGroup;
inline std::function<void(bool)> XXswitchWindow;        // floats the windows over the file manager
inline std::function<void()> XXcheckFrontApp;
inline std::function<void()> M_Frontcheck;
inline std::function<void(bool)> MopenQuickprev;
inline std::function<void()> IconFamilyClose;
inline std::function<void(bool)> endPresentation;
// False while there is no current item set; otherwise empties it, takes items in order and
// shows the first at once.
inline std::function<bool(const QList<FolderItem>&)> showItemSet;
// The item as the only one of the item set, shown at once.
inline std::function<void(const FolderItem&)> XXListFolder;
inline std::function<void()> redrawFrontStateButton;   // the main window's header button

// Applies the standard IPTC or QuickTime template to the current items.
inline std::function<void()> UseIptcStandard;

// Info list.
inline std::function<void()> MInfoLIstboxOpen;

// Kind lists and the support folder's defaults; false when the locator could not be made.
inline std::function<bool()> readKindLists;

// Enablers, permissions and the menu bar.
inline std::function<void()> XXELoadEnabler;
inline std::function<void()> newPermissionModel;       // PermissionsModul::PermCurr
inline std::function<int()> GetToolpathes;             // 0 when every tool was found
inline std::function<int()> GetMyPermissions;
inline std::function<void()> EnableMenuItems;
inline std::function<void()> Mopenhist;
inline std::function<void()> Mopenpath;
inline std::function<void()> Mopentemp;

// Start-up windows. The disclaimer answers whether the user agreed.
inline std::function<bool()> showDisclaimer;
inline std::function<void()> showTips;
inline std::function<void()> showDeveloperConsole;
inline std::function<void()> parkFNWindow;             // the borderless tooltip window

// Installs the operations whose subsystems are built.
void installBuiltServices();

// Runs an installed operation; does nothing when none is installed.
template <class... Args>
void run(const std::function<void(Args...)>& operation, std::type_identity_t<Args>... args)
{
    if (operation)
        operation(args...);
}

}
