#include "app/ApplicationRun.h"

#include "BuildInfo.h"
#include "app/App.h"
#include "app/AppMenuHandlers.h"
#include "app/AppleEventDispatcher.h"
#include "app/MainMenubar.h"
#include "app/MenuEnabling.h"
#include "app/ProgramEntry.h"
#include "app/Vers.h"
#include "controls/DeferredIconStyle.h"
#include "foundation/ApplicationFolder.h"
#include "foundation/globalrunning.h"
#include "processes/LocalMessageServer.h"
#include "settings/AppVersion.h"
#include "settings/Masse.h"
#include "windows/AlertWindowPresenter.h"
#include "windows/DesktopServices.h"
#include "windows/DialogStanding.h"
#include "windows/HideShowBugWindow.h"
#include "windows/WindowControlHost.h"

#include <QTimer>

namespace ApplicationRun {

int run(int argc, char* argv[], const AppleEventMessage& pending, const std::function<void()>& beforeLoop)
{
    int exitCode = 0;
    App app(argc, argv);
    // Before the menu bar, whose overflow button asks the style for its icon as it is made.
    DeferredIconStyle::install();
    App::setApplicationName(QString::fromLatin1(BuildInfo::kProgramName));
    App::setApplicationVersion(QString::fromLatin1(BuildInfo::kVersion));
    const Vers ownVersion(1);
    AppVersion::DevStage = ownVersion.DevStage;
    AppVersion::PrereleaseVersionLevel = ownVersion.PrereleaseVersionLevel;
    Masse::Debugversion = ApplicationFolder::containsItem(QStringLiteral("Debug"));
    Masse::isOSX = globalrunning::CheckOSX();
    DesktopServices::install();
    AlertWindowPresenter::install();
    DialogStanding::install();
    WindowControlHost::install();
    HideShowBugWindow::install();

    bool done = false;
    const auto socket = ProgramEntry::listen(pending, exitCode, done);
    if (done)
        return exitCode;
    AppleEventDispatcher::shared().setHandler(&App::appleEventHandler());
    // The menu bar with its handlers, and the enabling pass that runs before each menu opens
    // and before a shortcut is matched.
    MainMenubar* bar = MainMenubar::instance();
    MenuEnabling::install();
    AppMenuHandlers::ApplicationAddMenuHandlers(bar);

    // The start-up runs inside the event loop; the start's own documents come after it.
    QTimer::singleShot(0, &app, [pending] {
        App::Open();
        ProgramEntry::deliver(pending);
    });
    if (beforeLoop)
        beforeLoop();
    const int result = App::exec();
    AppleEventDispatcher::shared().setHandler(nullptr);
    return result;
}

}
