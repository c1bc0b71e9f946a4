#include "BuildInfo.h"
#include "app/AppVersion.h"
#include "app/Masse.h"
#include "app/ProgramEntry.h"
#include "app/Vers.h"
#include "foundation/ApplicationFolder.h"
#include "foundation/Types.h"
#include "foundation/globalrunning.h"
#include "foundation/vantryFolders.h"
#include "platform/LocalMessageServer.h"
#include "windows/AlertWindowPresenter.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char* argv[])
{
    int exitCode = 0;
    AppleEventMessage pending;
    if (ProgramEntry::runWithoutWindow(argc, argv, exitCode, pending))
        return exitCode;

    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromLatin1(BuildInfo::kProgramName));
    QApplication::setApplicationVersion(QString::fromLatin1(BuildInfo::kVersion));
    const Vers ownVersion(1);
    AppVersion::DevStage = ownVersion.DevStage;
    AppVersion::PrereleaseVersionLevel = ownVersion.PrereleaseVersionLevel;
    Masse::Debugversion = ApplicationFolder::containsItem(QStringLiteral("Debug"));
    Masse::isOSX = globalrunning::CheckOSX();
    AlertWindowPresenter::install();

    bool done = false;
    const auto socket = ProgramEntry::listen(pending, exitCode, done);
    if (done)
        return exitCode;
    // The kind lists first, then the defaults from "Libs", as every start has done.
    Types::readFromLibs();
    vantryFolders().copyLibsToVantrySupp();

    // Stand-in main window until the real start-up chain exists.
    QWidget window;
    window.setWindowTitle(QStringLiteral("Pendrimory"));
    window.resize(420, 560);
    window.show();
    QTimer::singleShot(0, &app, [pending] { ProgramEntry::deliver(pending); });
    return app.exec();
}
