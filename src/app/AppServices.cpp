#include "app/AppServices.h"

#include "app/App.h"
#include "app/Tip.h"
#include "app/disclaimer.h"
#include "app/xw.h"
#include "foundation/Types.h"
#include "foundation/vantryFolders.h"

namespace AppServices {

void installBuiltServices()
{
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
    xw::targets.volumeNameEqualcheck = [] {
        App::MVolumeNameEqualcheck();
        return true;
    };
}

}
