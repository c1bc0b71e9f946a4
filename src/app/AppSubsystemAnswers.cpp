// The start-up's and the menus' own questions and commands, answered by the subsystems.
#include "app/App.h"

#include "filesystem/PermissionTranslator.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "infolist/InfoListboxModul.h"
#include "inspector/AreaOperations.h"
#include "inspector/FrontAppTracking.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/Templates.h"
#include "inspector/XZelmoArray.h"
#include "inspector/hist.h"
#include "inspector/list.h"
#include "inspector/path.h"
#include "permissions/PermClass.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "slideshow/SlideshowMaster.h"
#include "slideshow/Slideshowwin.h"

void App::Mopenhist()
{
    hist::instance()->show();
}

void App::Mopenpath()
{
    path::instance()->show();
}

void App::Mopentemp()
{
    Templates::instance()->show();
}

void App::MopenList()
{
    list::MopenList();
    AreaOperations::openAreas();
}

void App::showMainWindow()
{
    list::showMainWindow();
}

bool App::showItemSet(const QStringList& paths)
{
    return ItemDisplay::showItemSet(paths);
}

int App::currentItemCount()
{
    const XZelmoArray* set = ItemSet::shared().rules();
    return set ? set->count() : 0;
}

bool App::currentItemIsAlias()
{
    XZelmoArray* set = ItemSet::shared().rules();
    return set && set->currFisAlias();
}

void App::newPermissionModel()
{
    PermClass::makeCurrent();
}

int App::GetToolpathes()
{
    // Owners, groups and modes change through system calls, so there are no tools to look up;
    // the privileged helper is looked for at each use and its absence reported there.
    return ResultCodes::kNoErr;
}

int App::GetMyPermissions()
{
    // The lists of every account and group are read when a permission is first shown: at
    // start they would only be read ahead, through the system's whole account database.
    PermissionTranslator::MfillCurrentUser();
    return ResultCodes::kNoErr;
}

void App::MInfoLIstboxOpen()
{
    InfoListboxModul::MInfoLIstboxOpen();
}

void App::mdostep(int step)
{
    try {
        // The panel steps as its own buttons do; without one the window steps alone.
        if (SlideshowMaster* panel = SlideshowMaster::current()) {
            panel->timer().mdostep(step);
            return;
        }
        Slideshowwin* show = Slideshowwin::current();
        if (!show)
            return;
        // Already at that end: the step is refused and nothing is shown again.
        if (show->MDoStep(step) == -1) {
            SystemBeep::current().beep();
            return;
        }
        ItemDisplay::MShowItemmmmmmmmmmm(true, Masse::EAutoplay > 0, false, false, false, true);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.mdostep"));
    }
}

void App::XXswitchWindow(bool front)
{
    FrontAppTracking::XXswitchWindow(front);
}
