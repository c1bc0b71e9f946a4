#include "app/App.h"

#include "app/AppleEventHandler.h"
#include "app/AppleEventMessage.h"
#include "app/openDocTimer.h"
#include "foundation/Exc.h"
#include "foundation/ProcessManager.h"
#include "foundation/globalrunning.h"
#include "inspector/AreaLayoutModel.h"
#include "items/PathTexts.h"
#include "multimedia/SystemBeep.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "settings/ZelmoGlobals.h"
#include "windows/WindowModul.h"

namespace {

class EventRoute : public AppleEventHandler {
public:
    bool HandleAppleEvent(const AppleEventMessage& event) override
    {
        return App::HandleAppleEvent(event);
    }
    void OpenDocument(const QString& path) override
    {
        App::OpenDocument(FolderItem::fromNativePath(PathTexts::nativeOf(path)));
    }
};

void stopSelectionFollowing()
{
    // The main window stops its timer only while the setting still says it follows.
    InspectorShell::current().XXStopAutoscan();
    ZelmoGlobals::XXAutoScan = false;
}

void zoom(bool in)
{
    if (in)
        WindowShell::current().Mzoomin();
    else
        WindowShell::current().Mzoomout();
}

}

bool App::HandleAppleEvent(const AppleEventMessage& event)
{
    try {
        if (!StringKonstanten::Estartupfertig)
            return false;
        const QString& id = event.eventId;
        if (event.eventClass == QLatin1String("aevt")) {
            if (id == QLatin1String("rapp")) {
                zoom(true);
                WindowModul::MWallWindowsToFront();
                WindowModul::MWactualWindowToFront();
                return true;
            }
            if (id == QLatin1String("quit")) {
                quitNow();
                return true;
            }
            return false;
        }
        if (event.eventClass != QLatin1String("Core"))
            return false;
        if (id == QLatin1String("sfsi")) {
            WindowShell::current().XXGetFinderSelection();
        } else if (id == QLatin1String("sfss")) {
            HandleAE_sfss(event);
        } else if (id == QLatin1String("zoom")) {
            zoom(AreaLayoutModel::current().ezu1() != 1);
        } else if (id == QLatin1String("zooi")) {
            zoom(true);
        } else if (id == QLatin1String("zooo")) {
            zoom(false);
        } else {
            return false;
        }
        return true;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.HandleAppleEvent"));
        return false;
    }
}

void App::HandleAE_sfss(const AppleEventMessage& event)
{
    try {
        stopSelectionFollowing();
        if (event.floatWindows)
            AppSubsystems::current().XXswitchWindow(true);
        if (event.activate) {
            ProcessManager::PrMBringMeToFront();
            Masse::Efront = true;
        }
        // The message reader kept only absolute paths; whether each exists is asked while the
        // set is built, off the window thread for many, so the message is answered at once.
        if (std::all_of(event.items.cbegin(), event.items.cend(), [](const QString& path) { return path.isEmpty(); })) {
            globalrunning::ccc(QStringLiteral("No valid fsspec"));
            return;
        }
        AppSubsystems::current().showItemSet(event.items);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.HandleAE_sfss"));
    }
}

void App::OpenDocument(const FolderItem& item)
{
    try {
        // The old wait is dropped with its timer and never fires.
        odt = std::make_unique<openDocTimer>();
        odt->start();
        handlefiledrop(item);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.OpenDocument"));
    }
}

void App::handlefiledrop(const FolderItem& item)
{
    if (!item.isNil())
        odf = item;
}

void App::handlefiledropEXE()
{
    try {
        // One look at the item: the set it goes into takes what it is from it too.
        const FolderItem item = odf.isNil() ? odf : odf.withSnapshot();
        if (item.isNil() || !item.Exists()) {
            SystemBeep::current().beep();
            return;
        }
        CommandsShell::current().XXListFolder(item);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.handlefiledropEXE"));
    }
}

AppleEventHandler& App::appleEventHandler()
{
    static EventRoute route;
    return route;
}
