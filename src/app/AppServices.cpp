#include "app/AppServices.h"

#include "app/App.h"
#include "app/AppMenuHandlers.h"
#include "app/MainMenubar.h"
#include "app/MenuEnabling.h"
#include "app/Tip.h"
#include "app/disclaimer.h"
#include "app/xw.h"
#include "foundation/Types.h"
#include "foundation/vantryFolders.h"
#include "platform/ApplicationMenuBar.h"
#include "windows/FNWindow.h"

namespace AppServices {

void installBuiltServices()
{
    // The menu bar with its handlers and the enabling pass that runs before each menu opens
    // and before a shortcut is matched.
    MainMenubar* bar = MainMenubar::instance();
    MenuEnabling::install();
    AppMenuHandlers::ApplicationAddMenuHandlers(bar);
    EnableMenuItems = [] { ApplicationMenuBar::requestEnabling(); };

    readKindLists = [] {
        // The kind lists first, then the defaults from "Libs", as every start has done.
        Types::readFromLibs();
        vantryFolders().copyLibsToVantrySupp();
        return true;
    };

    // The start-up quits itself when the user did not agree.
    disclaimer::requestQuit = [] {};
    showDisclaimer = [] { return disclaimer::get()->showModal(); };
    showTips = [] {
        Tip* tips = Tip::get();
        tips->show();
        tips->raise();
    };
    showDeveloperConsole = [] { xw::get()->show(); };
    parkFNWindow = [] { FNWindow(); };   // made once and parked hidden
    xw::targets.volumeNameEqualcheck = [] {
        App::MVolumeNameEqualcheck();
        return true;
    };
}

}
