#include "inspector/FrontAppTracking.h"

#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/InspectorShell.h"
#include "inspector/PreviewHosts.h"
#include "inspector/XXEnabler.h"
#include "inspector/list.h"
#include "desktop/FrontApplication.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "windows/HotcornerWin.h"
#include "windows/TBMacWindows.h"
#include "windows/TembryShortcuts.h"
#include "windows/WindowModul.h"
#include "windows/WindowShell.h"

#include <QCoreApplication>
#include <QGuiApplication>

namespace FrontAppTracking {

namespace {

struct HotKeySetting {
    const bool& used;
    const QString& keys;
};

void setHotKeys(bool on)
{
    const HotKeySetting keys[] = {
        {Masse::ESH1u, Masse::ESH1},
        {Masse::ESH2u, Masse::ESH2},
        {Masse::ESH3u, Masse::ESH3},
    };
    TembryShortcuts shortcuts;
    for (int id = 1; id <= 3; ++id) {
        const HotKeySetting& key = keys[id - 1];
        if (!key.used)
            continue;
        if (on)
            shortcuts.activatekey(true, key.keys, id, false);
        else
            shortcuts.removeHotkey(id, false);
    }
}

void setSelectionTimer(bool on)
{
    if (!ZelmoGlobals::XXAutoScan)
        return;
    if (class list* window = existingList())
        window->XXsetAutoscanTimer(on);
}

// Where the desktop cannot name the front application, whether one of the program's windows
// is active tells it.
bool programInFront(const FrontApplication& front)
{
    if (front.creatorCode() == FrontApplication::kUnknown && front.processId() <= 0)
        return QGuiApplication::applicationState() == Qt::ApplicationActive;
    return front.processId() == QCoreApplication::applicationPid() || front.creatorCode() == Masse::EmyCreatorCode;
}

}

bool XXAutoScanNotinThisApp(const QString& creator)
{
    return XXEnabler::isNonAutoscan(creator);
}

bool XXcanWorkwithApp(const QString& creator)
{
    if (creator == FrontApplication::kFileManager || creator == Masse::EmyCreatorCode)
        return true;
    return XXEnabler::XXEHastype(creator) && !XXAutoScanNotinThisApp(creator);
}

bool frontAppAccepts()
{
    return XXcanWorkwithApp(FrontApplication::current().creatorCode());
}

void XXswitchWindow(bool front)
{
    try {
        if (front) {
            globalrunning::ccc(QStringLiteral("windows float over the front application"));
            if (globalrunning::EdialogLock == 0)
                TBMacWindows::MsetAllWinsToFloatInFinder(true, false);
            return;
        }
        globalrunning::ccc(QStringLiteral("windows go behind the front application"));
        TBMacWindows::MsetAllWinsToFloatInFinder(false, true);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.XXswitchWindow"));
    }
}

void XXcheckFrontApp()
{
    try {
        const FrontApplication& front = FrontApplication::current();
        const QString creator = front.creatorCode();
        // Nothing is known of an application the desktop cannot name: everything stays.
        if (creator.isEmpty() || creator == FrontApplication::kUnknown)
            return;
        globalrunning::ccc(QStringLiteral("front application ") + creator + QStringLiteral(" ")
                           + front.applicationName());
        // The presentation's menu-bar cover gives way to another application's menu bar.
        if (AreaLayoutModel::current().EzuS() == 1)
            PreviewWindows::current().Overlayvisible(creator == Masse::EmyCreatorCode);

        if (XXcanWorkwithApp(creator)) {
            zoomcornermodul::poszoomcorner(true);
            IaminBackground = false;
            XXswitchWindow(true);
            // Which application is followed the main window keeps (list::frontApplicationSwitched);
            // in front itself, the program has no selection of its own to follow.
            setSelectionTimer(creator != Masse::EmyCreatorCode);
            if (Masse::XXzoomonFinderhide)
                WindowShell::current().Mzoomin();
            setHotKeys(true);
            return;
        }

        zoomcornermodul::poszoomcorner(false);
        if (IaminBackground)
            return;
        // Command held while switching keeps the windows, the timer and the hot keys.
        if (WindowModul::modifiersNow().testFlag(Qt::ControlModifier))
            return;
        XXswitchWindow(false);
        setSelectionTimer(false);
        if (Masse::XXzoomonFinderhide)
            WindowShell::current().Mzoomout();
        setHotKeys(false);
        IaminBackground = true;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.XXcheckFrontApp"));
    }
}

void M_Frontcheck()
{
    try {
        const bool inFront = programInFront(FrontApplication::current());
        globalrunning::ccc(inFront ? QStringLiteral("the program is in front")
                                   : QStringLiteral("another application is in front"));
        if (inFront == Masse::Efront)
            return;
        Masse::Efront = inFront;
        if (WindowShell::current().mainWindowVisible())
            InspectorShell::current().redrawFrontStateButton();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.M_Frontcheck"));
    }
}

}
