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

#include <QCoreApplication>

#include <functional>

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

// What the application does for event; nothing for one it does not handle.
std::function<void()> actionFor(const AppleEventMessage& event)
{
    const QString& id = event.eventId;
    if (event.eventClass == QLatin1String("aevt")) {
        if (id == QLatin1String("rapp")) {
            return [] {
                zoom(true);
                WindowModul::MWallWindowsToFront();
                WindowModul::MWactualWindowToFront();
            };
        }
        return {};
    }
    if (event.eventClass != QLatin1String("Core"))
        return {};
    if (id == QLatin1String("sfsi"))
        return [] { WindowShell::current().XXGetFinderSelection(); };
    if (id == QLatin1String("sfss"))
        return [event] { App::HandleAE_sfss(event); };
    if (id == QLatin1String("zoom"))
        return [] { zoom(AreaLayoutModel::current().ezu1() != 1); };
    if (id == QLatin1String("zooi"))
        return [] { zoom(true); };
    if (id == QLatin1String("zooo"))
        return [] { zoom(false); };
    return {};
}

}

bool App::HandleAppleEvent(const AppleEventMessage& event)
{
    try {
        if (!StringKonstanten::Estartupfertig)
            return false;
        std::function<void()> action = actionFor(event);
        // The application's own quit request, which zooms the main window out.
        if (event.eventClass == QLatin1String("aevt") && event.eventId == QLatin1String("quit"))
            action = [] { quitNow(); };
        if (!action)
            return false;
        // Answered now, done from the event loop: what the action waits for (the question about
        // an edited text before another item is shown, an enabler's answer) never holds up the
        // peer, whatever the window is doing.
        QMetaObject::invokeMethod(
            qApp,
            [action = std::move(action)] {
                try {
                    action();
                } catch (...) {
                    Exc::MR(std::current_exception(), QStringLiteral("App.HandleAppleEvent action"));
                }
            },
            Qt::QueuedConnection);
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
