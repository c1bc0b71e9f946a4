#include "app/App.h"

#include "app/AppleEventHandler.h"
#include "app/AppleEventMessage.h"
#include "app/BuiltMenuCommands.h"
#include "app/FirstStartUpAndRepair.h"
#include "app/FontDatabaseWarmUp.h"
#include "app/Tip.h"
#include "app/Vers.h"
#include "app/disclaimer.h"
#include "app/openDocTimer.h"
#include "app/splash.h"
#include "app/xw.h"
#include "commands/Appsearch.h"
#include "commands/AppsearchLink.h"
#include "commands/BatchEntryPoints.h"
#include "commands/MetaFileM.h"
#include "commands/CommandControls.h"
#include "commands/FileCommands.h"
#include "commands/JPEGClass.h"
#include "commands/headermenus.h"
#include "commands/LabelControls.h"
#include "commands/TembrySymbols.h"
#include "commands/XXIconFam.h"
#include "controls/TembryThemes.h"
#include "controls/TexteditClass.h"
#include "controls/themes.h"
#include "formats/ResultCodes.h"
#include "foundation/ApplicationFolder.h"
#include "foundation/Exc.h"
#include "foundation/HideShowModul.h"
#include "foundation/MacErrors.h"
#include "foundation/ProcessManager.h"
#include "foundation/Types.h"
#include "foundation/globalrunning.h"
#include "foundation/vantryFolders.h"
#include "icons/IconControls.h"
#include "infolist/IPTCFieldProps.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"
#include "infolist/UserDataRows.h"
#include "inspector/CatInfoControls.h"
#include "inspector/FrontAppTracking.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/PreviewControls.h"
#include "inspector/AreaHeaderControls.h"
#include "permissions/PermAccounts.h"
#include "permissions/PermClass.h"
#include "permissions/PermControls.h"
#include "inspector/PreviewDisplay.h"
#include "prefs/XXprefs.h"
#include "preview/TembryGetPicture.h"
#include "preview/TembryScrollCanvas2.h"
#include "preview/list2.h"
#include "preview/quickprev.h"
#include "inspector/AreaControls.h"
#include "inspector/TornOffWindows.h"
#include "slideshow/SlideshowHosts.h"
#include "slideshow/SlideshowMaster.h"
#include "slideshow/Slideshowtimer.h"
#include "slideshow/Slideshowwin.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/AreaOperations.h"
#include "inspector/NavigationControls.h"
#include "inspector/Templates.h"
#include "inspector/XXEnabler.h"
#include "inspector/XXWurst.h"
#include "inspector/XZelmoArray.h"
#include "inspector/hist.h"
#include "inspector/list.h"
#include "inspector/path.h"
#include "inspector/Zoom.h"
#include "platform/AlertPresenter.h"
#include "platform/ApplicationMenuBar.h"
#include "platform/BinaryStream.h"
#include "platform/HotKeys.h"
#include "platform/PathTexts.h"
#include "platform/SystemBeep.h"
#include "platform/TempFile.h"
#include "platform/TemporaryFileJournal.h"
#include "platform/TerminationSignals.h"
#include "prefs/PrefsAutosave.h"
#include "prefs/PrefsDataFork.h"
#include "prefs/TembryPrefs.h"
#include "renamer/RenamerControls.h"
#include "renamer/TembryrenamerClass.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "settings/ZelmoGlobals.h"
#include "text/textfind.h"
#include "text/wordstat.h"
#include "windows/FNWindow.h"
#include "windows/HotcornerWin.h"
#include "windows/MyCarbonEventsGlobal.h"
#include "windows/TBMacWindows.h"
#include "windows/TembryShortcuts.h"
#include "windows/WindowModul.h"
#include "windows/WindowParking.h"
#include "windows/StandardWin.h"
#include "windows/ttWindow.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProxyStyle>
#include <QSessionManager>
#include <QStyle>
#include <QSysInfo>

namespace {

constexpr int kOldestSystem = 0x1020;
constexpr int kStandardLength = 1024;
constexpr int kHistoryItems = 200;

const QString kOldSystemText =
    QStringLiteral("Sorry, you need Mac OS X 10.2 (Jaguar) to run this software.");
const QString kToolsText =
    QStringLiteral("The BSD tools couldn't be initialised. Some Functions may be not avalable.");
const QString kEqualVolumesText =
    QStringLiteral("You have mounted two volumes with equal names. This could cause errors and "
                   "should be avoided.");

std::unique_ptr<MyCarbonEventsGlobal> g_carbonEvents;

constexpr int kSaveFileOperation = 70;   // "The file '<name>' couldn't be saved, "

// At quit no window is left to say it, so the failure goes to the logs and into a note that
// the next start shows; otherwise every later start would silently be a first start again.
void reportUnsavedPreferences(int err)
{
    const FolderItem file = TembryPrefs::prefsFile(false);
    const QString path = file.isNil() ? QString() : file.path();
    Exc::MR(std::exception_ptr(), QStringLiteral("App.MQuit PrefsWrite %1").arg(err));
    globalrunning::WriteToConsoleSub(
        QStringLiteral("pendrimory: the settings could not be saved to %1 (error %2)").arg(path).arg(err));
    TembryPrefs::noteFailedWrite(err, path);
}

void tellUnsavedPreferences()
{
    int err = 0;
    QString path;
    if (!TembryPrefs::takeFailedWriteNote(err, path))
        return;
    const QString why =
        MacErrors::MreturnTextForErrNumber(err, kSaveFileOperation, FolderItem::fromPath(path));
    AlertPresenter::current().inform(
        QStringLiteral("Your settings could not be saved when Pendrimory quit last time, so it "
                       "started with the settings saved before, or with the defaults.\r")
        + why + QLatin1Char('\r') + path);
}

// The subsystems above the window floor as the installed commands reach them; before the
// application object (or a test's stand-in) installed itself, nothing is there.
AppCommands& subsystems()
{
    return AppCommands::current();
}

void quitNow()
{
    if (App::requestQuit)
        App::requestQuit();
    else
        QCoreApplication::quit();
}

void visible()
{
    HideShowModul::PrM2CheckVisibility();
}

void defaultWhenZero(int& value, int fallback)
{
    if (value == 0)
        value = fallback;
}

void selectAppearance()
{
    const QStyle* style = QApplication::style();
    // The application's style stands over the platform's own, which names the look.
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(style))
        style = proxy->baseStyle();
    const QString theme = style ? style->name() : QString();
    Masse::Eaqua = theme.contains(QLatin1String("aqua"), Qt::CaseInsensitive);
    Masse::Eaquacolor = theme == QLatin1String("com.apple.theme.appearance.aqua.blue") ? 2 : 1;
    themes::Themeini();
}

void installHotKeyObjects()
{
    g_carbonEvents = std::make_unique<MyCarbonEventsGlobal>();
    Masse::CarbonEventsGlobal = g_carbonEvents.get();
    g_carbonEvents->Listen();
    for (std::size_t id = 1; id <= 3; ++id)
        Masse::EcarbonHotkey[id] = std::make_shared<GlobalHotKey>();
}

void registerHotKeys()
{
    // Without a desktop that grants global keys every registration would fail with a message
    // at each start; there is nothing the user could do about it.
    if (!HotKeys::current().isAvailable()) {
        globalrunning::ccc(QStringLiteral("no global hot keys on this desktop"));
        return;
    }
    const struct {
        int id;
        const bool& inUse;
        const QString& keys;
    } keys[] = {
        {1, Masse::ESH1u, Masse::ESH1},
        {2, Masse::ESH2u, Masse::ESH2},
        {3, Masse::ESH3u, Masse::ESH3},
    };
    TembryShortcuts shortcuts;
    for (const auto& key : keys) {
        if (key.inUse)
            shortcuts.activatekey(true, key.keys, key.id, true);
    }
}

void placeTooltipWindow()
{
    class ttWindow* tip = ttWindow();
    tip->move(0, -1000);
    tip->show();
    const int group = TBMacWindows::CreateWindowGroup(0);
    TBMacWindows::SetWindowGroup(tip, group);
    TBMacWindows::SetWindowGroupLevel(group, TBMacWindows::kTooltipLevel);
}

void parkTooltipWindows()
{
    class ttWindow* tip = ttWindow();
    tip->move(-100, tip->y());
    tip->move(tip->x(), -1000);
    tip->move(0, tip->y());
    App::startUpSteps.parkFNWindow();
}

// The raw-text list lives in "Libs" beside the application; a "Libs" the user cannot write
// to keeps its copy in the support folder, where the reader looks first.
QString rawTypesPath()
{
    const QString libs = ApplicationFolder::path() + QStringLiteral("/Libs");
    if (!QFileInfo(libs).isDir())
        return {};
    if (QFileInfo(libs).isWritable())
        return libs + QStringLiteral("/RawTextFileType");
    const QString support = ApplicationFolder::supportFolder() + QStringLiteral("/Libs");
    if (!QDir().mkpath(support))
        return {};
    return support + QStringLiteral("/RawTextFileType");
}

void stopSelectionFollowing()
{
    // The main window stops its timer only while the setting still says it follows.
    subsystems().XXStopAutoscan();
    ZelmoGlobals::XXAutoScan = false;
}

void zoom(bool in)
{
    if (in)
        subsystems().Mzoomin();
    else
        subsystems().Mzoomout();
}

// The developer console's test buttons on the main window's text views; false while there is
// no main window, so the console only beeps.
bool onMainView(QWidget* list::*view, const std::function<void(QWidget*)>& action)
{
    class list* window = existingList();
    QWidget* target = window ? window->*view : nullptr;
    if (!target)
        return false;
    action(target);
    return true;
}

// The same on the Preview window's view, when the window is open.
void onPreviewWindowView(QWidget* PreviewWindow::*view, const std::function<void(QWidget*)>& action)
{
    list2* window = list2::existing();
    QWidget* target = window ? window->*view : nullptr;
    if (target)
        action(target);
}

}

void App::installConsoleTargets()
{
    xw::targets.redrawMainRTF = [] { return onMainView(&list::wasteR, [](QWidget* v) { v->repaint(); }); };
    xw::targets.setMainRTFHeight = [](int height) {
        return onMainView(&list::wasteR, [height](QWidget* v) { v->resize(v->width(), height); });
    };
    xw::targets.setMainPlainTextHeight = [](int height) {
        return onMainView(&list::editT, [height](QWidget* v) { v->resize(v->width(), height); });
    };
    xw::targets.setRTFViewsTop = [](int top) {
        const bool moved = onMainView(&list::wasteR, [top](QWidget* v) { v->move(v->x(), top); });
        onPreviewWindowView(&PreviewWindow::WASTEr, [top](QWidget* v) { v->move(v->x(), top); });
        return moved;
    };
    xw::targets.setPlainTextViewsTop = [](int top) {
        const bool moved = onMainView(&list::editT, [top](QWidget* v) { v->move(v->x(), top); });
        onPreviewWindowView(&PreviewWindow::EditT, [top](QWidget* v) { v->move(v->x(), top); });
        return moved;
    };
    // Before any quick preview was opened there is nothing to redraw.
    xw::targets.setInfoListDefaultRowHeight = [](int height) {
        class list* window = existingList();
        if (!window || !window->t1)
            return false;
        window->t1->setDefaultRowHeight(height);
        return true;
    };
    xw::targets.redrawQuickPreviewImage = [] {
        quickprev* window = quickprev::existing();
        if (!window || !window->c1)
            return false;
        window->c1->repaint();
        return true;
    };
    xw::targets.redrawQuickPreview = [] {
        quickprev* window = quickprev::existing();
        if (!window)
            return false;
        window->repaint();
        return true;
    };
}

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

}

App::StartUpSteps App::startUpSteps = {
    .showDisclaimer = [] { return disclaimer::get()->showModal(); },
    .EnableMenuItems = [] { ApplicationMenuBar::requestEnabling(); },
    .readKindLists =
        [] {
            // The kind lists first, then the defaults from "Libs", as every start has done.
            Types::readFromLibs();
            vantryFolders().copyLibsToVantrySupp();
            return true;
        },
    .showDeveloperConsole = [] { xw::get()->show(); },
    .parkFNWindow = [] { FNWindow(); },
    .showTips =
        [] {
            Tip* tips = Tip::get();
            tips->show();
            tips->raise();
        },
};

App::App(int& argc, char** argv)
    : QApplication(argc, argv)
{
    // The font list is the longest single wait of a start; it is read while the rest is built.
    m_fontWarmUp = std::make_unique<FontDatabaseWarmUp>();
    // The main window's close check decides about quitting, not the last window closing.
    setQuitOnLastWindowClosed(false);
    AppCommands::install(this);
    StandardWin::EfrontAppAccepts = &FrontAppTracking::frontAppAccepts;
    m_previewControls = std::make_unique<PreviewControls>();
    m_catInfoControls = std::make_unique<CatInfoControls>();
    m_navigationControls = std::make_unique<NavigationControls>();
    m_commandControls = std::make_unique<CommandControls>();
    m_labelControls = std::make_unique<LabelControls>();
    m_iconControls = std::make_unique<IconControls>();
    m_renamerControls = std::make_unique<RenamerControls>();
    m_renameRules = std::make_unique<TembryrenamerClass>();
    RenameRules::install(m_renameRules.get());
    m_permControls = std::make_unique<PermControls>();
    m_areaControls = std::make_unique<AreaControls>();
    m_areaHeaderControls = std::make_unique<AreaHeaderControls>();
    m_tornOffWindows = std::make_unique<TornOffWindows>();
    m_slideshowHosts = std::make_unique<SlideshowHosts>();
    installAreaHeaderMenus();
    // The start-up quits itself when the user did not agree to the licence.
    disclaimer::requestQuit = [] {};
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
    connect(this, &QCoreApplication::aboutToQuit, this, [] { MQuit(); });
    connect(this, &QGuiApplication::applicationStateChanged, this, &App::applicationStateChanged);
    connect(this, &QGuiApplication::commitDataRequest, this, [](QSessionManager&) { finalQuit(); });
    m_signals = std::make_unique<TerminationSignals>();
    connect(m_signals.get(), &TerminationSignals::received, this, [](int) { finalQuit(); });
}

App::~App()
{
    // Out before anything below is torn down: nothing may reach a half-destroyed application.
    if (&AppCommands::current() == this)
        AppCommands::install(nullptr);
    odt.reset();
    Masse::CarbonEventsGlobal = nullptr;
    g_carbonEvents.reset();
}

App* App::instance()
{
    return qobject_cast<App*>(QCoreApplication::instance());
}

void App::Open()
{
    try {
        Masse::isOSX = globalrunning::CheckOSX();
        if (globalrunning::EsystemVersion < kOldestSystem) {
            AlertPresenter::current().inform(kOldSystemText);
            MgetMeInfo();
            return;
        }
        MOpen();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.Open"));
    }
}

void App::MgetMeInfo()
{
    vnull = true;
    quitNow();
}

bool App::MOpen()
{
    try {
        StringKonstanten::kCheckMark = QString(QChar(0x2022));
        InfoListboxModul::EEiptcdontwriteResource = true;
        InfoListboxModul::EEIPTCBatchwrite = true;
        Masse::EmyName = QStringLiteral("Pendrimory");

        // The presentation layers; the window-group model needs no anchor windows.
        TBMacWindows::DummySlideshowGroup();
        TBMacWindows::DummySlideshowfensterGroup();

        // Computed before the preferences are read: the font size is still 0 here.
        if (InfoListboxModul::EEinforowcount < 1)
            InfoListboxModul::EEinforowcount = 1;
        InfoListboxModul::EEinfoRowHeight2 =
            InfoListboxModul::EEinforowcount * (Masse::EinfoFontsize == 2 ? 14 : 13);
        // The labels and the user's field names stand before the preferences give colours and
        // hidden flags to the fields.
        InfoListboxModul::MinfoArrayRedimmer();

        Masse::EmyCreatorCode = QStringLiteral("Pnd+");
        if (ApplicationFolder::containsItem(QStringLiteral("Debug")))
            Masse::Debugversion = true;

        Masse::gBGColor = QColor(255, 255, 255);
        Masse::kcolorwhite = QColor(255, 255, 255);
        Masse::kcolorblack = QColor(0, 0, 0);
        Masse::kcolorArrows = QColor(130, 130, 130);
        Masse::kinfoleftcolor = QColor(245, 245, 245);
        Masse::C_Back = 255;
        StringKonstanten::gCR = QString(QChar(13));

        Masse::Eeditfieldfont = QStringLiteral("System");
        Masse::EsystemFontNoUTF8 = QStringLiteral("System");
        Masse::ESystemFontButtons = QStringLiteral("System");
        Masse::ESystemFontDialogs = QStringLiteral("System");
        Masse::EsystemFont = QStringLiteral("System.UTF8");
        Masse::Eeditfieldfontsize = 11;
        Masse::Esystemfontsize = 11;
        Masse::ESystemFontsizeDialogs = 11;
        Masse::ESystemFontsizeButtons = 11;
        Masse::esystemfontsizeS = 10;

        installHotKeyObjects();
        selectAppearance();

        const int prefsValues = TembryPrefs().AMreadPrefsFile();
        defaultWhenZero(Masse::ELRawlength, kStandardLength);
        defaultWhenZero(Masse::ELTextlength, kStandardLength);
        defaultWhenZero(Masse::ELAsciilength, kStandardLength);
        defaultWhenZero(Masse::ELHexlength, kStandardLength);
        defaultWhenZero(Masse::ELRTFlength, kStandardLength);
        defaultWhenZero(ZelmoGlobals::XXHistoryMaxitems, kHistoryItems);
        FirstStartUpAndRepair();
        Masse::Emenufontsize = 12;

        // The system's own tools are called by their absolute paths; nothing is copied.
        // Without the permissions subsystem no path was looked up, so none is missing.
        const int tools = subsystems().GetToolpathes();
        if (tools != ResultCodes::kNoErr && tools != ResultCodes::kUnimplemented) {
            AlertPresenter::current().inform(kToolsText);
            globalrunning::ccc(QStringLiteral("••••BSD tools not found"));
        }
        if (Masse::isOSX)
            subsystems().GetMyPermissions();

        defaultWhenZero(Masse::EinfoFontsize, 2);
        defaultWhenZero(Masse::EInfoShowLInes, 1);
        TembryThemesModul::SThemes = std::make_unique<TembryThemes>();
        Masse::EMachineName = QSysInfo::machineHostName();
        if (Masse::EMachineName.isEmpty())
            Masse::EMachineName = QStringLiteral("Root");

        TembrySymbols::startCheck(prefsValues >= PrefsDataFork::kCommandRowValues);

        if (Masse::ZoomcornerMark == 1 && Masse::Ezoomcorner == 1)
            visible();
        zoomcornermodul::showzoomcorner();
        globalrunning::EBq = Masse::eb1layout;

        if (Masse::EfirstStart == 0) {
            visible();
            if (!startUpSteps.showDisclaimer()) {
                // Shown again at the next start.
                Masse::EfirstStart = 0;
                quitNow();
                return false;
            }
            Masse::EfirstStart = 1;
        }
        visible();
        return MOpen2();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MOpen"));
        return false;
    }
}

bool App::MOpen2()
{
    try {
        subsystems().MInfoLIstboxOpen();
        Masse::Efront = true;
        if (Masse::ew6x <= 0)
            Masse::ew6x = 150;
        startUpSteps.EnableMenuItems();
        if (Masse::ew6y <= 0)
            Masse::ew6y = 150;
        if (ZelmoGlobals::XXSuffixColor == Masse::kcolorblack)
            ZelmoGlobals::XXSuffixColor = QColor(150, 150, 150);
        Masse::Edragvalue = 2;
        defaultWhenZero(Masse::E_Quarkdrag, 1);

        rawTypesRead = startUpSteps.readKindLists();
        // Renames and moves record in the same journal, so that a kill between an item's rename
        // and its sidecar's is finished or taken back by the next start's sweep.
        TemporaryFileJournal::setShared(JPEGClass::journalPath());
        // What a lossless JPEG transformation or a move cut short by a crash left beside the
        // user's files.
        JPEGClass::sweepTemporaryFiles();
        // From here every temporary file is recorded there first, so the next start finds what
        // a kill leaves.
        TempFile::setJournal(JPEGClass::journalPath());
        subsystems().XXELoadEnabler();
        subsystems().newPermissionModel();
        // The main window's open event makes the item set; until there is a main window,
        // documents given to the program still fill it.
        XZelmoArray::makeCurrent();
        subsystems().MopenList();
        if (Masse::ezuHist == 1)
            subsystems().Mopenhist();
        if (Masse::ezupath == 1)
            subsystems().Mopenpath();
        if (Masse::EzuTemp == 1)
            subsystems().Mopentemp();
        placeTooltipWindow();

        if (Masse::ew9y == 0) {
            Masse::ew9x = 50;
            Masse::ew9y = 50;
        }
        defaultWhenZero(Masse::EFinderctf, 2);
        defaultWhenZero(StringKonstanten::Erawtext, 1);
        defaultWhenZero(Masse::EmakePreview, 1);

        if (Vers(1).PrereleaseVersionLevel == QLatin1String("1")) {
            visible();
            startUpSteps.showDeveloperConsole();
        }
        Masse::EfirstStart = 1;
        visible();
        parkTooltipWindows();
        subsystems().showMainWindow();
        if (Masse::EShowTips == 0)
            startUpSteps.showTips();
        registerHotKeys();

        StringKonstanten::Estartupfertig = true;
        // From here a changed setting reaches the file soon after, not only at quit, so a crash
        // loses nothing set; what the start changed (the licence agreed to) is written now.
        PrefsAutosave::shared().start();
        startUpSteps.EnableMenuItems();
        tellUnsavedPreferences();

        QString name;
        if (!Masse::EDonotvolumenameEqualcheck && MVolumeNameEqualcheck(name)) {
            SystemBeep::current().beep();
            AlertRequest warning;
            warning.kind = AlertRequest::Kind::MessageWithCheckBox;
            warning.message = kEqualVolumesText;
            AlertPresenter::current().ask(warning);
            Masse::EDonotvolumenameEqualcheck = warning.checkBox;
        }
        return true;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MOpen2"));
        return false;
    }
}

bool App::equalVolumeName(const QStringList& names, QString& name)
{
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A volume that could not be read has no name to share.
        if (names[i].isEmpty())
            continue;
        for (qsizetype j = i + 1; j < names.size(); ++j) {
            if (names[i] == names[j]) {
                name = names[i];
                return true;
            }
        }
    }
    return false;
}

bool App::MVolumeNameEqualcheck(QString& name)
{
    try {
        const int count = FolderItem::VolumeCount();
        QStringList names;
        for (int i = 0; i < count; ++i) {
            const FolderItem volume = FolderItem::Volume(i);
            names.append(volume.isNil() ? QString() : volume.DisplayName());
        }
        return equalVolumeName(names, name);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MVolumeNameEqualcheck"));
        return false;
    }
}

bool App::MVolumeNameEqualcheck()
{
    QString ignored;
    return MVolumeNameEqualcheck(ignored);
}

void App::MQuit()
{
    try {
        StringKonstanten::Estartupfertig = false;
        // The quit's own write below is the last one.
        PrefsAutosave::shared().stop();
        if (!vnull) {
            const QWidgetList windows = QApplication::topLevelWidgets();
            for (qsizetype i = windows.size() - 1; i >= 0; --i) {
                // A parked window is hidden but still open: it stores its frame when it closes.
                if (WindowParking::isShown(windows[i]))
                    windows[i]->close();
            }
            Mwriterawtexttypes();
            if (const int err = TembryPrefs().writePrefsFile(); err != 0)
                reportUnsavedPreferences(err);
        }
        zoomcornermodul::hidezoomcorner();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MQuit"));
    }
}

void App::Mwriterawtexttypes()
{
    try {
        if (!rawTypesRead)
            return;
        const QString path = rawTypesPath();
        if (path.isEmpty())
            return;
        const QByteArray wanted = Types::ErawTypes.toUtf8();
        int error = 0;
        if (const auto file = BinaryStream::open(QFile::encodeName(path), BinaryStream::Mode::Read, &error)) {
            if (file->Read(file->Length()) == wanted)
                return;    // an unchanged list keeps its date
        } else if (error != ResultCodes::kFileNotFound) {
            return;        // not a plain file we can read: left alone
        }
        // Replaced whole, so a failed write leaves the old list.
        TempFile temp(QFile::encodeName(path));
        if (temp.write(wanted) == 0)
            temp.commit();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.Mwriterawtexttypes"));
    }
}

void App::finalQuit()
{
    EFinalQuit = true;
    // As Ctrl+Q: Qt closes the windows before aboutToQuit, and a window closed while the flag
    // still stands would be stored closed.
    StringKonstanten::Estartupfertig = false;
    quitNow();
}

bool App::event(QEvent* event)
{
    try {
        // A quit that is not final stops at the main window's close check: it zooms out and
        // the program goes on. During start-up no main window exists yet to refuse.
        if (event->type() == QEvent::Quit && !EFinalQuit && !vnull &&
            StringKonstanten::Estartupfertig) {
            zoom(false);
            event->ignore();
            return true;
        }
        return QApplication::event(event);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.event"));
        return false;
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
            subsystems().XXGetFinderSelection();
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
            subsystems().XXswitchWindow(true);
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
        subsystems().showItemSet(event.items);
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
        subsystems().XXListFolder(item);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.handlefiledropEXE"));
    }
}

AppleEventHandler& App::appleEventHandler()
{
    static EventRoute route;
    return route;
}

void App::applicationStateChanged(Qt::ApplicationState state)
{
    const bool wasActive = m_state == Qt::ApplicationActive;
    m_state = state;
    if (state == Qt::ApplicationActive && !wasActive)
        Activate();
    else if (state != Qt::ApplicationActive && wasActive)
        Deactivate();
}

void App::Activate()
{
    globalrunning::ccc(QStringLiteral(">>>>>>>>>>>activate app"));
}

void App::Deactivate()
{
    try {
        if (!StringKonstanten::Estartupfertig)
            return;
        class ttWindow* tip = ttWindow();
        tip->move(-5000, tip->y());
        WindowModul::MWfocus(tip, true);
        WindowModul::MWClearFocus(nullptr);
        Masse::Efront = false;
        if (subsystems().mainWindowVisible())
            subsystems().redrawFrontStateButton();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.Deactivate"));
    }
}

bool App::UnhandledException(std::exception_ptr error)
{
    try {
        // Always logged: an exception that got this far is a fault someone has to find.
        Exc::MR(error, QStringLiteral("UnhandledException"));
        if (Vers(1).PrereleaseVersionLevel == QLatin1String("1"))
            AlertPresenter::current().inform(QStringLiteral("Error im Event 'UnhandledException' "));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.UnhandledException"));
    }
    return true;
}

bool App::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        UnhandledException(std::current_exception());
        return false;
    }
}

void App::SymbolsDeleteAll(int n)
{
    TembrySymbols().SymbolsDeleteAll(n);
}

void App::SymbolsToStandard(int mode)
{
    TembrySymbols().SymbolsToStandard(mode);
}

int App::alert(const QString& text, const QString& b1, const QString& b2, const QString& b3)
{
    return showAlert(text, b1, b2, b3);
}

int App::showAlert(const QString& text, const QString& b1, const QString& b2, const QString& b3)
{
    try {
        // The alert keeps each caption on its own button: 1 default, 2 cancel, 3 the third.
        AlertRequest request;
        request.message = text;
        request.captions[0] = b1;
        request.captions[1] = b2;
        request.captions[2] = b3;
        return AlertPresenter::current().ask(request);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.showAlert"));
        return 0;
    }
}

void App::beep()
{
    SystemBeep::current().beep();
}

void App::IconFamilyClose()
{
    // The window is never moved by the user, so leaving the program always closes it.
    IconFamilyPopup::current().close();
}

bool App::hasMenuCommand(MenuCommand command)
{
    return BuiltMenuCommands::has(command);
}

void App::MFileCommand(const QString& command)
{
    FileCommands::MFileCommand(command, 0, {});
}

void App::MFileCommand(const QString& command, int code, const FolderItem& item)
{
    FileCommands::MFileCommand(command, code, item);
}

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

void App::MshowHistorywindow()
{
    hist::instance()->bringUp();
}

void App::Mshowpathwindow()
{
    path::instance()->bringUp();
}

void App::showFieldProperties()
{
    IPTCFieldProps::bringUp();
}

void App::MopenList()
{
    list::MopenList();
    AreaOperations::openAreas();
}

void App::MopenList1() { AreaOperations::MopenList1(); }
void App::MopenList2() { AreaOperations::MopenList2(); }
void App::MopenList3() { AreaOperations::MopenList3(); }
void App::MopenList4() { AreaOperations::MopenList4(); }
void App::MposAll(bool fitHeight, bool second) { AreaOperations::MposAll(fitHeight, second); }
void App::NoWindowUpdates(bool on) { AreaOperations::NoWindowUpdates(on); }
void App::foldPreviewBack() { AreaOperations::Mklapp(AreaLayout::kPreview); }
void App::Mwindowreset()
{
    AreaOperations::Mwindowreset();
    XXprefs::followWindowReset();
}

void App::showMainWindow()
{
    list::showMainWindow();
}

bool App::mainWindowVisible()
{
    return list::mainWindowVisible();
}

bool App::showItemSet(const QStringList& paths)
{
    return ItemDisplay::showItemSet(paths);
}

void App::XXListFolder(const FolderItem& item)
{
    ItemDisplay::XXListFolder(item);
}

void App::MShowItemmmmmmmmmmm(const ShowOptions& options)
{
    ItemDisplay::MShowItemmmmmmmmmmm(options.previewButton, options.playNow, options.errorMessage, options.infoOnly,
                                     options.noMetadata, options.forceReload);
}

void App::MShowItemReload(const QString& kind)
{
    ItemDisplay::MShowItemReload(kind);
}

void App::MfileExeBatch(const QString& command, bool flag, int value)
{
    BatchEntryPoints::MfileExeBatch(command, flag, value);
}

void App::MfileExeBatchWOReload(const QString& command)
{
    BatchEntryPoints::MfileExeBatchWOReload(command);
}

void App::MfileExeBatchPreview(const QString& command)
{
    BatchEntryPoints::MfileExeBatchPreview(command);
}

void App::MfileExeBatchjpeg(const QString& transformation)
{
    BatchEntryPoints::MfileExeBatchjpeg(transformation);
}

void App::UseIptcStandard()
{
    MetaFileM().UseIptcStandard();
}

void App::MfileExeBatchShellScripts(int code, const FolderItem& script)
{
    BatchEntryPoints::MfileExeBatchShellScripts(code, script);
}

void App::SetLastUpdateTime()
{
    ItemDisplay::SetLastUpdateTime();
}

void App::XXELoadEnabler()
{
    XXEnabler::XXELoadEnabler();
}

void App::XXGetFinderSelection()
{
    if (class list* window = existingList())
        window->XXGetFinderSelection();
}

void App::XXStopAutoscan()
{
    if (class list* window = existingList())
        window->XXStopAutoscan();
}

void App::XXSwitchAutoScan()
{
    if (class list* window = existingList())
        window->XXSwitchAutoScan();
}

void App::XXsetGroupinfo()
{
    if (class list* window = existingList())
        window->XXsetGroupinfo();
}

bool App::selectionShownAsGroup()
{
    const XZelmoArray* set = ItemSet::shared().rules();
    return set && set->groupinfo();
}

void App::redrawFrontStateButton()
{
    class list* window = existingList();
    if (window && window->WdragTopB4)
        window->WdragTopB4->CheckState();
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

void App::XXNextItem(bool last, bool first, int direction)
{
    if (class list* window = existingList())
        window->XXNextItem(last, first, direction);
}

int App::Getpermissiontranslation(int kind, const FolderItem& item, PermissionTexts& texts)
{
    PermissionTranslator::Texts out{texts.owner, texts.ownerAccess, texts.group, texts.groupAccess,
                                    texts.othersAccess, texts.mode, texts.isOwner, texts.inGroup};
    const int code = PermissionTranslator().Getpermissiontranslation(kind, item, PermAccounts::current(), out);
    if (code == 0)
        texts = {out.owner, out.ownerAccess, out.group, out.groupAccess, out.othersAccess, out.mode, out.isOwner,
                 out.inGroup};
    return code;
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
    PermissionTranslator::MfillCurrentUser();
    PermAccounts::refresh();
    return ResultCodes::kNoErr;
}

void App::MInfoLIstboxOpen()
{
    InfoListboxModul::MInfoLIstboxOpen();
}

void App::MShowItemmmmmmmmmmmCheckImage(const ShowOptions& options)
{
    PreviewDisplay::MShowItemmmmmmmmmmmCheckImage(options);
}

void App::MopenQuickprev(bool open)
{
    PreviewDisplay::MopenQuickprev(open);
}

void App::showpresenter()
{
    PreviewDisplay::showpresenter();
}

void App::mshowabout()
{
    splash::get()->showasInfo();
}

void App::MShowPrefs()
{
    visible();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    XXprefs::showPrefs();
    QApplication::restoreOverrideCursor();
}

int App::ezu1()
{
    return AreaLayoutModel::current().ezu1();
}

int App::ezu3()
{
    return AreaLayoutModel::current().ezu3();
}

int App::ezu4()
{
    return AreaLayoutModel::current().ezu4();
}

void App::endPresentation(bool closePanel)
{
    PreviewWindows::current().mcloseme(closePanel);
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

int App::EzuS()
{
    return AreaLayoutModel::current().EzuS();
}

int App::ezuQP()
{
    return AreaLayoutModel::current().ezuQP();
}

void App::Mzoomin()
{
    Zoom::Mzoomin();
}

void App::Mzoomout()
{
    Zoom::Mzoomout();
}

void App::XXcheckFrontApp()
{
    FrontAppTracking::XXcheckFrontApp();
}

void App::M_Frontcheck()
{
    FrontAppTracking::M_Frontcheck();
}

void App::XXswitchWindow(bool front)
{
    FrontAppTracking::XXswitchWindow(front);
}

