// The start-up: the system checked, the settings read and completed, the subsystems and
// windows opened in their order, the hot keys registered.
#include "app/App.h"

#include "app/FirstStartUpAndRepair.h"
#include "app/Tip.h"
#include "app/Vers.h"
#include "app/disclaimer.h"
#include "app/xw.h"
#include "commands/JPEGClass.h"
#include "commands/TembrySymbols.h"
#include "controls/TembryThemes.h"
#include "controls/themes.h"
#include "formats/ResultCodes.h"
#include "foundation/ApplicationFolder.h"
#include "foundation/Exc.h"
#include "foundation/HideShowModul.h"
#include "foundation/MacErrors.h"
#include "foundation/Types.h"
#include "foundation/globalrunning.h"
#include "foundation/vantryFolders.h"
#include "infolist/InfoListboxModul.h"
#include "inspector/XZelmoArray.h"
#include "desktop/AlertPresenter.h"
#include "desktop/ApplicationMenuBar.h"
#include "desktop/HotKeys.h"
#include "multimedia/SystemBeep.h"
#include "items/TempFile.h"
#include "items/TemporaryFileJournal.h"
#include "prefs/PrefsAutosave.h"
#include "prefs/PrefsDataFork.h"
#include "prefs/TembryPrefs.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "settings/ZelmoGlobals.h"
#include "windows/FNWindow.h"
#include "windows/HotcornerWin.h"
#include "windows/MyCarbonEventsGlobal.h"
#include "windows/TBMacWindows.h"
#include "windows/TembryShortcuts.h"
#include "windows/ttWindow.h"

#include <QProxyStyle>
#include <QStyle>
#include <QSysInfo>

#include <optional>
#include <utility>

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

// The preferences file as the start read it, until the autosave takes it: one read per start.
std::optional<QByteArray> g_prefsFileAsRead;
// The licence was agreed to in this start: the one thing the start takes from the user.
bool g_licenceAgreedNow = false;

constexpr int kSaveFileOperation = 70;   // "The file '<name>' couldn't be saved, "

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
    // Asked for together: each grab is a wait for the display server, which is busy with the
    // windows just shown.
    QList<TembryShortcuts::Shortcut> wanted;
    for (const auto& key : keys) {
        if (key.inUse && !key.keys.isEmpty())
            wanted.append({key.keys, key.id});
    }
    TembryShortcuts().activateShortCuts(wanted, true);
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

void App::installHotKeyObjects()
{
    g_carbonEvents = std::make_unique<MyCarbonEventsGlobal>();
    Masse::CarbonEventsGlobal = g_carbonEvents.get();
    g_carbonEvents->Listen();
    for (std::size_t id = 1; id <= 3; ++id)
        Masse::EcarbonHotkey[id] = std::make_shared<GlobalHotKey>();
}

void App::releaseHotKeyObjects()
{
    Masse::CarbonEventsGlobal = nullptr;
    g_carbonEvents.reset();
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
        g_licenceAgreedNow = false;

        const int prefsValues = TembryPrefs().AMreadPrefsFile(&g_prefsFileAsRead);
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
        const int tools = AppSubsystems::current().GetToolpathes();
        if (tools != ResultCodes::kNoErr && tools != ResultCodes::kUnimplemented) {
            AlertPresenter::current().inform(kToolsText);
            globalrunning::ccc(QStringLiteral("••••BSD tools not found"));
        }
        if (Masse::isOSX)
            AppSubsystems::current().GetMyPermissions();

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
                g_prefsFileAsRead.reset();
                quitNow();
                return false;
            }
            Masse::EfirstStart = 1;
            g_licenceAgreedNow = true;
        }
        visible();
        return MOpen2();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MOpen"));
        g_prefsFileAsRead.reset();
        return false;
    }
}

bool App::MOpen2()
{
    // Taken at once, so no later start finds another start's file.
    std::optional<QByteArray> prefsFileAsRead = std::exchange(g_prefsFileAsRead, std::nullopt);
    try {
        AppSubsystems::current().MInfoLIstboxOpen();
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
        InspectorShell::current().XXELoadEnabler();
        AppSubsystems::current().newPermissionModel();
        // The main window's open event makes the item set; until there is a main window,
        // documents given to the program still fill it.
        XZelmoArray::makeCurrent();
        AppSubsystems::current().MopenList();
        if (Masse::ezuHist == 1)
            AppSubsystems::current().Mopenhist();
        if (Masse::ezupath == 1)
            AppSubsystems::current().Mopenpath();
        if (Masse::EzuTemp == 1)
            AppSubsystems::current().Mopentemp();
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
        AppSubsystems::current().showMainWindow();
        if (Masse::EShowTips == 0)
            startUpSteps.showTips();
        registerHotKeys();

        StringKonstanten::Estartupfertig = true;
        // From here a changed setting reaches the file soon after, not only at quit, so a crash
        // loses nothing set. The licence agreed to, or a first file, is written now; the
        // defaults and repairs of any other start are made again by the next one, so they
        // wait for the first look.
        const bool writeAtOnce =
            g_licenceAgreedNow || !prefsFileAsRead || prefsFileAsRead->isEmpty();
        PrefsAutosave::shared().start(std::move(prefsFileAsRead),
                                      writeAtOnce ? PrefsAutosave::FirstLook::Now
                                                  : PrefsAutosave::FirstLook::AfterDelay);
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
