#include "BuildInfo.h"
#include "app/App.h"
#include "settings/AppVersion.h"
#include "app/AppMenuHandlers.h"
#include "app/AppleEventDispatcher.h"
#include "app/MainMenubar.h"
#include "app/MenuEnabling.h"
#include "settings/Masse.h"
#include "app/ProgramEntry.h"
#include "app/Vers.h"
#include "foundation/ApplicationFolder.h"
#include "foundation/globalrunning.h"
#include "platform/ItemKinds.h"
#include "platform/LocalMessageServer.h"
#include "windows/AlertWindowPresenter.h"
#include "windows/DesktopServices.h"
#include "windows/HideShowBugWindow.h"
#include "windows/WindowControlHost.h"

#include <QTimer>
#include <QtPlugin>

// The picture formats Qt lacks, read through QImageReader.
Q_IMPORT_PLUGIN(OwnImageFormatsPlugin)

int main(int argc, char* argv[])
{
    ItemKinds::setUpProcess();
    int exitCode = 0;
    AppleEventMessage pending;
    if (ProgramEntry::runWithoutWindow(argc, argv, exitCode, pending))
        return exitCode;

    App app(argc, argv);
    App::setApplicationName(QString::fromLatin1(BuildInfo::kProgramName));
    App::setApplicationVersion(QString::fromLatin1(BuildInfo::kVersion));
    const Vers ownVersion(1);
    AppVersion::DevStage = ownVersion.DevStage;
    AppVersion::PrereleaseVersionLevel = ownVersion.PrereleaseVersionLevel;
    Masse::Debugversion = ApplicationFolder::containsItem(QStringLiteral("Debug"));
    Masse::isOSX = globalrunning::CheckOSX();
    DesktopServices::install();
    AlertWindowPresenter::install();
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
    const int result = App::exec();
    AppleEventDispatcher::shared().setHandler(nullptr);
    return result;
}
