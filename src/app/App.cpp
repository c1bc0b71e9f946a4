/*
 * Builds the application object that ties the program's modules together. The constructor
 * registers the object as the shell behind several modules, creates the control objects it owns,
 * and fills in hooks through which modules call code they are not linked to directly. The ways out
 * meet here too: the end of the event loop runs MQuit, while the end of the session and
 * termination signals go to finalQuit. The destructor withdraws the shells before it releases
 * anything.
 */
#include "app/App.h"

#include "app/FontDatabaseWarmUp.h"
#include "app/disclaimer.h"
#include "app/xw.h"
#include "commands/Appsearch.h"
#include "commands/AppsearchLink.h"
#include "commands/BatchEntryPoints.h"
#include "commands/CommandControls.h"
#include "commands/FileCommands.h"
#include "commands/LabelControls.h"
#include "commands/MetaFileM.h"
#include "commands/TembrySymbols.h"
#include "commands/headermenus.h"
#include "controls/TexteditClass.h"
#include "icons/IconControls.h"
#include "infolist/IPTCFieldProps.h"
#include "infolist/UserDataRows.h"
#include "inspector/AreaControls.h"
#include "inspector/AreaHeaderControls.h"
#include "inspector/CatInfoControls.h"
#include "inspector/FrontAppTracking.h"
#include "inspector/NavigationControls.h"
#include "inspector/PreviewControls.h"
#include "inspector/PreviewDisplay.h"
#include "inspector/TornOffWindows.h"
#include "permissions/PermControls.h"
#include "processes/TerminationSignals.h"
#include "preview/TembryGetPicture.h"
#include "renamer/RenamerControls.h"
#include "renamer/TembryrenamerClass.h"
#include "slideshow/SlideshowHosts.h"
#include "text/textfind.h"
#include "text/wordstat.h"
#include "windows/StandardWin.h"

#include <QSessionManager>

namespace {

// Taken out only where it is still the one installed: a test may have put its own in since.
template <class Shell>
void installAs(Shell* app, bool on)
{
    // isInstalled() is asked first, so current() is only called when there is a shell to return.
    if (on)
        Shell::install(app);
    else if (Shell::isInstalled() && &Shell::current() == app)
        Shell::install(nullptr);
}

}

App::App(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // The font list is the longest single wait of a start; it is read while the rest is built.
    m_fontWarmUp = std::make_unique<FontDatabaseWarmUp>();
    // The main window's close check decides about quitting, not the last window closing.
    setQuitOnLastWindowClosed(false);
    // The shells go in ahead of the control objects, so code run by their constructors already
    // finds the application. Until this constructor ends, a virtual call through a shell reaches
    // App's own version, not that of a derived class.
    installShells(true);
    StandardWin::EfrontAppAccepts = &FrontAppTracking::frontAppAccepts;
    m_previewControls = std::make_unique<PreviewControls>();
    m_catInfoControls = std::make_unique<CatInfoControls>();
    m_navigationControls = std::make_unique<NavigationControls>();
    m_commandControls = std::make_unique<CommandControls>();
    m_labelControls = std::make_unique<LabelControls>();
    m_iconControls = std::make_unique<IconControls>();
    m_renamerControls = std::make_unique<RenamerControls>();
    m_renameRules = std::make_unique<TembryrenamerClass>();
    // RenameRules gets a plain pointer; m_renameRules keeps the ownership.
    RenameRules::install(m_renameRules.get());
    m_permControls = std::make_unique<PermControls>();
    m_areaControls = std::make_unique<AreaControls>();
    m_areaHeaderControls = std::make_unique<AreaHeaderControls>();
    m_tornOffWindows = std::make_unique<TornOffWindows>();
    m_slideshowHosts = std::make_unique<SlideshowHosts>();
    installAreaHeaderMenus();
    // The start-up quits itself when the user did not agree to the licence.
    disclaimer::requestQuit = [] {};
    // The answer is a constant true: it says that the check ran, not what it found.
    xw::targets.volumeNameEqualcheck = [] {
        MVolumeNameEqualcheck();
        return true;
    };
    installConsoleTargets();
    UserDataRows::installWriters();
    MetaFileM::showFieldProperties = [] { IPTCFieldProps::bringUp(); };
    BatchEntryPoints::installIptcGroupSave();
    TembryGetPicture::installOpener();
    PreviewDisplay::installDisplayWorker();
    TexteditClass::runFileCommand = [](const QString& command) { FileCommands::MFileCommand(command, 0, {}); };
    AppsearchLink::pick = [] { return Appsearch::pickApplication(); };
    textfind::install();
    wordstat::install();
    // Qt emits this as the event loop is about to end, while the application and its controls are
    // still whole.
    connect(this, &QCoreApplication::aboutToQuit, this, [] { MQuit(); });
    connect(this, &QGuiApplication::applicationStateChanged, this, &App::applicationStateChanged);
    connect(this, &QGuiApplication::commitDataRequest, this, [](QSessionManager&) { finalQuit(); });
    m_signals = std::make_unique<TerminationSignals>();
    // The signal's number is dropped, so each one received ends the program in the same way.
    connect(m_signals.get(), &TerminationSignals::received, this, [](int) { finalQuit(); });
}

App::~App()
{
    // Out before anything below is torn down: nothing may reach a half-destroyed application.
    installShells(false);
    // Released by hand while the control objects still stand; members are destroyed only after
    // this body, in reverse order of declaration.
    odt.reset();
    releaseHotKeyObjects();
}

App* App::instance()
{
    // Gives null when there is no application object, or when it is of another class such as a
    // plain QApplication.
    return qobject_cast<App*>(QCoreApplication::instance());
}

void App::installShells(bool on)
{
    // One list serves both directions, so a shell added here is also withdrawn by the destructor.
    installAs<WindowShell>(this, on);
    installAs<TextShell>(this, on);
    installAs<InfoListShell>(this, on);
    installAs<InspectorShell>(this, on);
    installAs<CommandsShell>(this, on);
    installAs<AppSubsystems>(this, on);
}

void App::quitNow()
{
    // A hook that is set replaces the plain quit altogether: whether the program then ends is up
    // to the hook.
    if (requestQuit)
        requestQuit();
    else
        QCoreApplication::quit();
}

void App::SymbolsDeleteAll(int n)
{
    TembrySymbols().SymbolsDeleteAll(n);
}

void App::SymbolsToStandard(int mode)
{
    TembrySymbols().SymbolsToStandard(mode);
}
