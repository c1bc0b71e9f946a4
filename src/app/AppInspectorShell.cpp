// The main window's questions and commands, answered by the subsystems above it.
#include "app/App.h"

#include "app/BuiltMenuCommands.h"
#include "app/splash.h"
#include "commands/BatchEntryPoints.h"
#include "commands/FileCommands.h"
#include "foundation/HideShowModul.h"
#include "infolist/IPTCFieldProps.h"
#include "inspector/AreaLayout.h"
#include "inspector/AreaOperations.h"
#include "inspector/ItemDisplay.h"
#include "inspector/PreviewDisplay.h"
#include "inspector/XXEnabler.h"
#include "inspector/XXWurst.h"
#include "inspector/hist.h"
#include "inspector/list.h"
#include "inspector/path.h"
#include "prefs/XXprefs.h"

bool App::hasMenuCommand(MenuCommand command)
{
    return BuiltMenuCommands::has(command);
}

void App::MFileCommand(const QString& command)
{
    // The short form is the full one with code 0 and a default-constructed item, so both reach the
    // same dispatcher.
    FileCommands::MFileCommand(command, 0, {});
}

void App::MFileCommand(const QString& command, int code, const FolderItem& item)
{
    FileCommands::MFileCommand(command, code, item);
}

void App::MshowHistorywindow()
{
    // The window comes from instance(), not from a lookup that may answer null as with
    // existingList(), so no check is needed before it is brought up.
    hist::instance()->bringUp();
}

void App::Mshowpathwindow()
{
    path::instance()->bringUp();
}

void App::showFieldProperties()
{
    IPTCFieldProps::bringUp();
}

void App::MopenList1() { AreaOperations::MopenList1(); }
void App::MopenList2() { AreaOperations::MopenList2(); }
void App::MopenList3() { AreaOperations::MopenList3(); }
void App::MopenList4() { AreaOperations::MopenList4(); }
void App::MposAll(bool fitHeight, bool second) { AreaOperations::MposAll(fitHeight, second); }
void App::NoWindowUpdates(bool on) { AreaOperations::NoWindowUpdates(on); }
void App::foldPreviewBack() { AreaOperations::Mklapp(AreaLayout::kPreview); }
void App::Mwindowreset()
{
    // The areas are reset first, because the preferences step after it follows a reset that has
    // already happened.
    AreaOperations::Mwindowreset();
    XXprefs::followWindowReset();
}

void App::MShowItemReload(const QString& kind)
{
    ItemDisplay::MShowItemReload(kind);
}

void App::MfileExeBatch(const QString& command, bool flag, int value)
{
    BatchEntryPoints::MfileExeBatch(command, flag, value);
}

void App::XXELoadEnabler()
{
    XXEnabler::XXELoadEnabler();
}

void App::XXStopAutoscan()
{
    // Without a main window there is nothing to stop. stopSelectionFollowing calls this before it
    // clears ZelmoGlobals::XXAutoScan, since the window stops its timer only while that setting is
    // still on; keep that order in new callers.
    if (class list* window = existingList())
        window->XXStopAutoscan();
}

void App::redrawFrontStateButton()
{
    class list* window = existingList();
    // Both the window and its header control may be absent, and then nothing is redrawn.
    // Deactivate calls this after setting Masse::Efront to false, so the new state is in place
    // before the button checks it.
    if (window && window->WdragTopB4())
        window->WdragTopB4()->CheckState();
}

void App::MShowItemmmmmmmmmmmCheckImage(const ShowOptions& options)
{
    PreviewDisplay::MShowItemmmmmmmmmmmCheckImage(options);
}

void App::showpresenter()
{
    PreviewDisplay::showpresenter();
}

void App::mshowabout()
{
    // Uses the object splash::get() hands out and asks it for its information form, so no separate
    // about window is built here.
    splash::get()->showasInfo();
}

void App::MShowPrefs()
{
    HideShowModul::PrM2CheckVisibility();
    // Override cursors form a stack: this pushes the wait cursor for the time showPrefs() runs,
    // and the restore below pops that one entry, bringing back whatever cursor was set before.
    // Each push needs its own pop.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    XXprefs::showPrefs();
    QApplication::restoreOverrideCursor();
}
