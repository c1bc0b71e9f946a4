#include "app/App.h"

#include "app/AppMenuHandlers.h"
#include "app/AppleEventDispatcher.h"
#include "app/AppleEventMessage.h"
#include "app/MainMenubar.h"
#include "app/MenuEnabling.h"
#include "app/Tip.h"
#include "app/disclaimer.h"
#include "controls/Pushbutton12p.h"
#include "app/openDocTimer.h"
#include "app/support/AppShells.h"
#include "commands/TembrySymbols.h"
#include "formats/ResultCodes.h"
#include "foundation/ApplicationFolder.h"
#include "foundation/MacErrors.h"
#include "foundation/Types.h"
#include "foundation/globalrunning.h"
#include "foundation/vantryFolders.h"
#include "infolist/InfoListboxModul.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/CommandButtonRow.h"
#include "inspector/PreviewStandIn.h"
#include "inspector/list.h"
#include "desktop/AlertPresenter.h"
#include "desktop/ApplicationMenuBar.h"
#include "platform/DebugConsole.h"
#include "desktop/FakeFrontApplication.h"
#include "desktop/FakeHotKeys.h"
#include "platform/FakeTimerClock.h"
#include "multimedia/SystemBeep.h"
#include "platform/SystemVersion.h"
#include "items/TempFile.h"
#include "prefs/PrefsAutosave.h"
#include "prefs/PrefsDataFork.h"
#include "prefs/TembryPrefs.h"
#include "prefs/support/SettingsTest.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "settings/ZelmoGlobals.h"
#include "support/Fixtures.h"
#include "support/QtPrinting.h"
#include "support/Serving.h"
#include "support/LoggedExceptions.h"
#include "windows/HotcornerWin.h"
#include "windows/Win.h"
#include "windows/WindowModul.h"
#include "windows/WindowParking.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QJsonArray>

#include <algorithm>
#include <functional>

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kLibrariesOfTheModulesAtStart = true;
#elif defined(__has_feature)
constexpr bool kLibrariesOfTheModulesAtStart = __has_feature(address_sanitizer);
#else
constexpr bool kLibrariesOfTheModulesAtStart = false;
#endif

}

namespace {

// Stream positions (value n at index n - 1) of the settings these tests look at.
constexpr int kInfoWindowState = 24;
constexpr int kFirstStartValue = 46;
constexpr int kShowTipsValue = 47;
constexpr int kHistoryOpenValue = 54;
constexpr int kAutoScanValue = 253;

// Stands in for the subsystems not built yet as the application object reaches them: each
// operation hands its name to record; the answers come from the fields.
class SubsystemCommands : public AppShells {
public:
    int alert(const QString&, const QString&, const QString&, const QString&) override { return 0; }
    void beep() override {}

    void Mzoomin() override
    {
        call(QStringLiteral("Mzoomin"));
        AreaLayoutModel::current().setEzu1(1);
    }
    void Mzoomout() override
    {
        call(QStringLiteral("Mzoomout"));
        AreaLayoutModel::current().setEzu1(0);
        // As the layout's zoom-out does: the top kept, then the window parked.
        if (class list* window = realMainWindow ? existingList() : nullptr) {
            Masse::eW1Y = WindowParking::windowTop(window);
            WindowParking::moveWindow(window, WindowParking::windowLeft(window), WindowParking::kParkedTop);
        }
    }
    void XXGetFinderSelection() override { call(QStringLiteral("XXGetFinderSelection")); }
    void XXswitchWindow(bool front) override { floated << front; }
    bool showItemSet(const QStringList& paths) override
    {
        shown << paths;
        if (showing)
            showing();
        return true;
    }
    void XXListFolder(const FolderItem& item) override { listed << item.Name(); }
    bool mainWindowVisible() override { return realMainWindow ? list::mainWindowVisible() : mainVisible; }
    void redrawFrontStateButton() override { ++redraws; }

    void MInfoLIstboxOpen() override { call(QStringLiteral("MInfoLIstboxOpen")); }
    void XXELoadEnabler() override { call(QStringLiteral("XXELoadEnabler")); }
    void newPermissionModel() override { call(QStringLiteral("newPermissionModel")); }
    void MopenList() override
    {
        if (mainWindowFails)
            throw std::runtime_error("no main window");
        call(QStringLiteral("MopenList"));
        if (realMainWindow)
            list::MopenList();
    }
    void Mopenhist() override { call(QStringLiteral("Mopenhist")); }
    void Mopenpath() override { call(QStringLiteral("Mopenpath")); }
    void Mopentemp() override { call(QStringLiteral("Mopentemp")); }
    void showMainWindow() override
    {
        call(QStringLiteral("showMainWindow"));
        if (realMainWindow)
            list::showMainWindow();
    }
    int GetToolpathes() override
    {
        // The preferences are read and repaired before the tools are looked up.
        call(QStringLiteral("GetToolpathes first=%1").arg(globalrunning::ISfirststartup));
        return tools;
    }
    int GetMyPermissions() override
    {
        call(QStringLiteral("GetMyPermissions"));
        return 0;
    }

    std::function<void(const QString&)> record;
    int tools = 0;                       // what the tool lookup answers
    bool mainWindowFails = false;        // making the main window throws
    bool mainVisible = false;
    bool realMainWindow = false;         // the main window's own operations, not records
    QList<QStringList> shown;
    std::function<void()> showing;       // what the display does, as it runs
    QList<bool> floated;
    QStringList listed;
    int redraws = 0;

private:
    void call(const QString& name)
    {
        if (record)
            record(name);
    }
};

// Every operation of the later subsystems records its name with what start-up had done
// before it: the hot keys registered so far and whether start-up had finished.
class AppTest : public SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        HotKeys::install(&m_hotKeys);
        FrontApplication::install(&m_front);
        m_builtSteps = App::startUpSteps;
        App::startUpSteps = recordingSteps();
        m_commands.record = [this](const QString& name) { record(name); };
        m_commands.installAll(true);
        App::requestQuit = [this] { ++m_quitRequests; };
        App::vnull = false;
        App::EFinalQuit = false;
        App::rawTypesRead = false;
        StringKonstanten::Estartupfertig = false;
        Masse::isOSX = globalrunning::CheckOSX();    // as the open event found it
        m_appFolder = workPath(QStringLiteral("app"));
        ASSERT_TRUE(Fixtures::makeFolder(m_appFolder + QStringLiteral("/Libs")));
        ApplicationFolder::setPathForTesting(m_appFolder);
    }

    void TearDown() override
    {
        delete existingList();
        WindowModul::EscreenSource = {};
        zoomcornermodul::hidezoomcorner();
        m_commands.installAll(false);
        App::startUpSteps = m_builtSteps;
        App::requestQuit = {};
        App::odt.reset();
        App::odf = FolderItem();
        openDocTimer::tickCount = {};
        StringKonstanten::Estartupfertig = false;
        ApplicationFolder::setPathForTesting({});
        HotKeys::install(nullptr);
        FrontApplication::install(nullptr);
        // A start journals temporary files in this test's support folder, which goes with it.
        TempFile::setJournal({});
        SettingsTest::TearDown();
    }

    // The real licence and tips windows in the start-up, with the menu bar as main sets it up.
    MainMenubar* useRealFirstStartWindows()
    {
        Masse::EDonotvolumenameEqualcheck = true;
        Masse::EShowTips = 0;
        App::startUpSteps.showDisclaimer = m_builtSteps.showDisclaimer;
        App::startUpSteps.EnableMenuItems = m_builtSteps.EnableMenuItems;
        App::startUpSteps.showTips = m_builtSteps.showTips;
        MainMenubar* bar = MainMenubar::instance();
        MenuEnabling::install();
        AppMenuHandlers::ApplicationAddMenuHandlers(bar);
        return bar;
    }

    std::function<void()> recorder(const QString& name)
    {
        return [this, name] { record(name); };
    }

    void record(const QString& name)
    {
        m_steps << QStringLiteral("%1 keys=%2%3")
                       .arg(name)
                       .arg(m_hotKeys.registrations().size())
                       .arg(StringKonstanten::Estartupfertig ? QStringLiteral(" started") : QString());
    }

    // The start-up's own steps, recorded like the subsystems' operations.
    App::StartUpSteps recordingSteps()
    {
        return {
            .showDisclaimer =
                [this] {
                    record(QStringLiteral("showDisclaimer corner=%1").arg(!zoomcornermodul::hcwin.isNull()));
                    return m_agree;
                },
            .EnableMenuItems = recorder(QStringLiteral("EnableMenuItems")),
            .readKindLists =
                [this] {
                    record(QStringLiteral("readKindLists"));
                    return true;
                },
            .showDeveloperConsole = recorder(QStringLiteral("showDeveloperConsole")),
            .parkFNWindow = recorder(QStringLiteral("parkFNWindow")),
            .showTips = recorder(QStringLiteral("showTips")),
        };
    }

    QString prefsPath() const
    {
        return m_home->configHome() + QStringLiteral("/Ostrel Preferences/Zelmo/PendrimoryPrefs2");
    }

    QString rawTypesPath() const { return m_appFolder + QStringLiteral("/Libs/RawTextFileType"); }

    SubsystemCommands m_commands;
    App::StartUpSteps m_builtSteps;
    FakeHotKeys m_hotKeys;
    FakeFrontApplication m_front;
    RecordingAlertPresenter m_alerts;
    CountingBeep m_beeps;
    QStringList m_steps;
    int m_quitRequests = 0;
    bool m_agree = true;
    QString m_appFolder;
};

TEST_F(AppTest, AFirstStartRunsEveryStepInOrderAndShowsTheDisclaimerAndTips)
{
    Masse::EDonotvolumenameEqualcheck = true;   // the machine's own volumes are another test

    EXPECT_TRUE(App::MOpen());

    const QStringList expected = {
        "GetToolpathes first=1 keys=0", "GetMyPermissions keys=0",
        "showDisclaimer corner=1 keys=0", "MInfoLIstboxOpen keys=0", "EnableMenuItems keys=0",
        "readKindLists keys=0", "XXELoadEnabler keys=0", "newPermissionModel keys=0",
        "MopenList keys=0", "parkFNWindow keys=0", "showMainWindow keys=0", "showTips keys=0",
        "EnableMenuItems keys=3 started",
    };
    EXPECT_EQ(m_steps, expected);
    // The first-start hot keys F1 to F3, each under its id.
    ASSERT_EQ(m_hotKeys.registrations().size(), 3);
    EXPECT_EQ(m_hotKeys.registrationFor(1)->macKeyCode, 122);
    EXPECT_EQ(m_hotKeys.registrationFor(3)->macKeyCode, 99);
    EXPECT_EQ(Masse::EfirstStart, 1);
    EXPECT_TRUE(StringKonstanten::Estartupfertig);
    // The row height was computed while the font size was still 0; set to 2 only afterwards.
    EXPECT_EQ(InfoListboxModul::EEinfoRowHeight2, 13);
    EXPECT_EQ(Masse::EinfoFontsize, 2);
    EXPECT_EQ(Masse::ESymbolLastitem, 8);   // reset to 20, then the standard set's last slot
    EXPECT_EQ(Masse::ew6x, 150);
    EXPECT_EQ(Masse::ew9x, 50);
    EXPECT_EQ(ZelmoGlobals::XXHistoryMaxitems, 200);
    EXPECT_EQ(globalrunning::EBq, Masse::eb1layout);
    EXPECT_FALSE(Masse::EMachineName.isEmpty());
    EXPECT_TRUE(m_alerts.messages.isEmpty());
    EXPECT_EQ(m_quitRequests, 0);
}

// The real licence and tips windows, as main sets the bar up: the menus must stand in a window
// the user sees, and their keys must work from it.
TEST_F(AppTest, TheMenuBarStandsInTheWindowsOfTheFirstStart)
{
    MainMenubar* bar = useRealFirstStartWindows();

    QWidget* licenceCarrier = nullptr;
    QWidget* licenceWindow = nullptr;
    bool barShownInLicence = false;
    bool textBelowBar = false;
    QSize licenceContent;
    QTimer::singleShot(0, [&] {
        disclaimer* licence = disclaimer::get();
        licenceWindow = licence;
        licenceCarrier = bar->window();
        barShownInLicence = bar->isVisible() && licence->isVisible();
        textBelowBar = licence->e1->y() >= bar->geometry().bottom();
        licenceContent = licence->size() - QSize(0, bar->height());
        licence->PushButton1->click();
    });
    EXPECT_TRUE(App::MOpen());
    EXPECT_EQ(licenceCarrier, licenceWindow);
    EXPECT_TRUE(barShownInLicence);
    EXPECT_TRUE(textBelowBar);
    EXPECT_EQ(licenceContent, QSize(447, 255));

    // The licence is gone; the tips window, the one window left, carries the bar now.
    Tip* tips = Tip::get();
    EXPECT_EQ(bar->window(), tips);
    EXPECT_TRUE(tips->isVisible());
    EXPECT_TRUE(bar->isVisible());
    tips->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(tips));
    QTest::keyClick(tips, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(App::EFinalQuit);

    delete tips;
    EXPECT_EQ(bar->parent(), nullptr);     // given back before the window went
    ApplicationMenuBar::setEnabler({});
    delete bar;
}

// A crash after the first start must not bring back the licence or the tips the user turned
// off: each is on disk as soon as it is given, before any quit.
TEST_F(AppTest, TheAgreedLicenceAndTheTipsTurnedOffAreOnDiskBeforeAnyQuit)
{
    Masse::EDonotvolumenameEqualcheck = true;
    App::startUpSteps.showTips = m_builtSteps.showTips;
    ASSERT_TRUE(App::MOpen());    // the licence agreed to
    const auto stored = [this](int value) {
        const QList<QJsonArray> values = decodeWithScript({Fixtures::readFile(prefsPath())});
        return values.size() == 1 ? values[0].at(value - 1).toInt() : -1;
    };
    EXPECT_EQ(stored(kFirstStartValue), 1);
    EXPECT_EQ(stored(kShowTipsValue), 0);

    Tip* tips = Tip::get();
    tips->CheckBox1->click();
    EXPECT_EQ(stored(kShowTipsValue), 1);
    delete tips;
}

// A later start asks the user nothing: what it repairs, every start repairs again, so a kill
// right after it finds the file as it was and whole; the repair reaches the file soon after.
TEST_F(AppTest, ALaterStartLeavesTheFileAloneUntilTheFirstLook)
{
    Masse::EfirstStart = 1;
    Masse::EDonotvolumenameEqualcheck = true;
    ZelmoGlobals::XXAutoScan = false;           // turned on again by every start
    ASSERT_TRUE(TembryPrefs().AMwritePrefsFile());
    const QByteArray before = Fixtures::readFile(prefsPath());
    resetStoredSettings();
    const auto autoScan = [this](const QByteArray& file) {
        const QList<QJsonArray> values = decodeWithScript({file});
        return values.size() == 1 && values[0].size() == 342 ? values[0].at(kAutoScanValue - 1).toInt() : -1;
    };

    ASSERT_TRUE(App::MOpen());
    EXPECT_EQ(Fixtures::readFile(prefsPath()), before);
    EXPECT_EQ(autoScan(before), 0);
    EXPECT_TRUE(PrefsAutosave::shared().isArmed());

    EXPECT_TRUE(Serving::waitUntil([&] { return autoScan(Fixtures::readFile(prefsPath())) == 1; }));
}

// The whole first start with the real licence, main and tips windows: the menus end in the
// main window, which the user sees, and its keys work from there.
TEST_F(AppTest, TheMainWindowCarriesTheMenuBarAfterTheStartUp)
{
    m_commands.realMainWindow = true;
    MainMenubar* bar = useRealFirstStartWindows();
    QWidget* licenceCarrier = nullptr;
    QWidget* licence = nullptr;
    QTimer::singleShot(0, [&] {
        licence = disclaimer::get();
        licenceCarrier = bar->window();
        disclaimer::get()->PushButton1->click();
    });

    EXPECT_TRUE(App::MOpen());

    EXPECT_EQ(licenceCarrier, licence);
    class list* window = existingList();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // Floating over the file manager from the first start on; its title stays the program's name.
    EXPECT_TRUE(window->floating);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Pendrimory"));
    EXPECT_EQ(bar->window(), window);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_TRUE(m_commands.mainWindowVisible());
    // The first start's size, below the bar.
    EXPECT_EQ(window->contentHeight(), 550);
    EXPECT_EQ(window->width(), 265);
    EXPECT_GE(window->butt()[0]->y(), bar->geometry().bottom());
    // Nothing shown in them yet, the hex and text previews still wait to be built.
    for (const char* name : {"Hexh", "HexEdit", "Tbar", "wasteR", "hiddenfield"})
        EXPECT_NE(qobject_cast<PreviewStandIn*>(window->controls().find(QLatin1String(name))), nullptr) << name;
    Tip* tips = Tip::get();
    EXPECT_TRUE(tips->isVisible());
    EXPECT_NE(bar->window(), tips);

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(App::EFinalQuit);

    delete tips;
    delete window;
    EXPECT_EQ(bar->parent(), nullptr);
    ApplicationMenuBar::setEnabler({});
    delete bar;
}

// Closing the main window while the program runs zooms it out; the quit then closes it, and
// the preferences keep the top from before it was parked, as an outside reader finds them.
TEST_F(AppTest, QuitStoresTheMainWindowsFrameWithTheTopFromBeforeTheZoomOut)
{
    Masse::EDonotvolumenameEqualcheck = true;
    Masse::EfirstStart = 1;
    WindowModul::EscreenSource = [] {
        return QList<ScreenArea>{{QRect(0, 0, 1600, 1000), QRect(0, 24, 1600, 976)}};
    };
    m_commands.realMainWindow = true;
    Masse::eW1X = 120;
    Masse::eW1Y = 140;
    Masse::eW1W = 300;
    Masse::ew1h = 600;
    ASSERT_TRUE(App::MOpen());
    class list* window = existingList();
    ASSERT_NE(window, nullptr);
    WindowParking::moveWindow(window, 180, 210);
    window->resize(320, window->height() + 40);

    EXPECT_FALSE(window->close());
    EXPECT_TRUE(WindowParking::isParked(window));
    EXPECT_TRUE(m_steps.last().startsWith(QLatin1String("Mzoomout")));
    EXPECT_TRUE(m_commands.mainWindowVisible());     // parked, not closed

    App::finalQuit();
    App::MQuit();

    EXPECT_EQ(Masse::eW1Y, 210);
    const QList<QJsonArray> values = decodeWithScript({Fixtures::readFile(prefsPath())});
    ASSERT_EQ(values.size(), 1);
    // Stream values 4 to 7: height, width, left, top.
    EXPECT_EQ(values[0].at(3).toInt(), 640);
    EXPECT_EQ(values[0].at(4).toInt(), 320);
    EXPECT_EQ(values[0].at(5).toInt(), 180);
    EXPECT_EQ(values[0].at(6).toInt(), 210);
}

TEST_F(AppTest, ALaterStartReadsThePreferencesAndSkipsWhatTheyTurnedOff)
{
    Masse::EfirstStart = 1;
    Masse::EShowTips = 1;
    Masse::ezuHist = 1;
    Masse::EzuTemp = 1;
    Masse::ESH1 = QStringLiteral("122");
    Masse::ESH1u = true;
    Masse::ESH2 = QStringLiteral("120");
    Masse::ESH2u = false;        // a key list that is not in use is not registered
    Masse::ESH3 = QStringLiteral("99, 55");
    Masse::ESH3u = true;
    Masse::ew6x = 1;
    Masse::ew9x = 300;
    Masse::ew9y = 7;
    Masse::ESymbolLastitem = 20;
    Masse::EDonotvolumenameEqualcheck = true;
    Win::WinFloatingWindowsNames = {QStringLiteral("Info")};
    ASSERT_TRUE(TembryPrefs().AMwritePrefsFile());
    resetStoredSettings();

    EXPECT_TRUE(App::MOpen());

    const QStringList expected = {
        "GetToolpathes first=0 keys=0", "GetMyPermissions keys=0", "MInfoLIstboxOpen keys=0",
        "EnableMenuItems keys=0", "readKindLists keys=0", "XXELoadEnabler keys=0",
        "newPermissionModel keys=0", "MopenList keys=0", "Mopenhist keys=0", "Mopentemp keys=0",
        "parkFNWindow keys=0", "showMainWindow keys=0", "EnableMenuItems keys=2 started",
    };
    EXPECT_EQ(m_steps, expected);
    EXPECT_EQ(m_hotKeys.registrationFor(2), nullptr);
    ASSERT_NE(m_hotKeys.registrationFor(3), nullptr);
    EXPECT_EQ(m_hotKeys.registrationFor(3)->macKeyCode, 99);
    EXPECT_TRUE(m_hotKeys.registrationFor(3)->carbonMask & 256);   // Command held with it
    EXPECT_EQ(Masse::ew6x, 1);
    EXPECT_EQ(Masse::ew9x, 300);
    EXPECT_EQ(Masse::ew9y, 7);
    EXPECT_EQ(Masse::ESymbolLastitem, 20);                      // 20 stays, the set is kept
    EXPECT_EQ(Win::WinFloatingWindowsNames, QStringList{QStringLiteral("Info")});
}

TEST_F(AppTest, AFirstStartStoresTheStandardButtonRow)
{
    Masse::EDonotvolumenameEqualcheck = true;
    ASSERT_TRUE(App::MOpen());
    ASSERT_EQ(TembryPrefs().writePrefsFile(), 0);

    // The row is the 64th to 89th value of the data fork, all values before it 16-bit ones.
    const Fixtures::ToolResult python = Fixtures::runTool(
        QStringLiteral("python3"),
        {QStringLiteral("-c"),
         QStringLiteral("import struct, sys\n"
                        "data = open(sys.argv[1], 'rb').read()\n"
                        "values = struct.unpack_from('>26hh', data, 63 * 2)\n"
                        "print(' '.join(str(v) for v in values))\n"),
         prefsPath()});
    ASSERT_EQ(python.exitCode, 0) << python.err.constData();
    QString expected = QStringLiteral("35 3 12 31 32 33 40 29 41");
    for (int i = 9; i < 26; ++i)
        expected += QStringLiteral(" 999");
    expected += QStringLiteral(" 8\n");
    EXPECT_EQ(QString::fromUtf8(python.out), expected);
}

// The Urgency pick list as the first start leaves it in an empty support folder, and a later
// start that finds the user's edit there: od and sha256sum read the file.
TEST_F(AppTest, TheFirstStartWritesTheUrgencyPickListAndALaterStartKeepsTheUsersEdit)
{
    Masse::EDonotvolumenameEqualcheck = true;
    ASSERT_FALSE(QFileInfo::exists(m_home->configHome() + QStringLiteral("/Ostrel Preferences")));
    ASSERT_TRUE(App::MOpen());

    const QString list = vantryFolders().Menufolder().path() + QStringLiteral("/Urgency_93.vtme");
    const Fixtures::ToolResult bytes =
        Fixtures::runTool(QStringLiteral("od"), {QStringLiteral("-An"), QStringLiteral("-v"), QStringLiteral("-tx1"), list});
    ASSERT_EQ(bytes.exitCode, 0) << bytes.err.constData();
    EXPECT_EQ(QString::fromLatin1(bytes.out).simplified(),
              QStringLiteral("31 2d 48 69 67 68 0d 32 0d 33 0d 34 0d 35 2d 4e 6f 72 6d 61 6c 0d 36 0d 37 0d 38 2d 4c 6f 77"));

    ASSERT_TRUE(Fixtures::writeFile(list, "1-Now\r5-Later\r8-Some day"));
    const Fixtures::ToolResult edited = Fixtures::runTool(QStringLiteral("sha256sum"), {list});
    ASSERT_EQ(edited.exitCode, 0);
    StringKonstanten::Estartupfertig = false;
    ASSERT_TRUE(App::MOpen());
    EXPECT_EQ(Fixtures::runTool(QStringLiteral("sha256sum"), {list}).out, edited.out);
}

TEST_F(AppTest, AStoredRowOfOneButtonOrNoneIsTheUsers)
{
    const struct {
        const char* name;
        int first;
        int last;
    } cases[] = {{"one button", 45, 0}, {"emptied", 999, -1}, {"last slot past the row", 45, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Masse::EfirstStart = 1;
        CommandButtonRow::Slots row;
        row.fill(999);
        row[0] = c.first;
        CommandButtonRow::current().setESymbolArray(row);
        Masse::ESymbolLastitem = c.last;
        ASSERT_TRUE(TembryPrefs().AMwritePrefsFile());
        resetStoredSettings();
        CommandButtonRow::current().setESymbolArray({});
        ASSERT_EQ(TembryPrefs().AMreadPrefsFile(), PrefsDataFork::kValueCount);
        EXPECT_EQ(Masse::ESymbolLastitem, c.last);
        TembrySymbols::startCheck(true);
        const bool kept = c.last <= 20;
        EXPECT_EQ(CommandButtonRow::current().commandAt(0), kept ? c.first : 35);
        EXPECT_EQ(Masse::ESymbolLastitem, kept ? c.last : 8);
    }
}

TEST_F(AppTest, ADisagreedDisclaimerQuitsAndStopsTheStartUp)
{
    m_agree = false;

    EXPECT_FALSE(App::MOpen());

    EXPECT_EQ(m_quitRequests, 1);
    EXPECT_EQ(Masse::EfirstStart, 0);                // shown again at the next start
    EXPECT_FALSE(App::vnull);                        // the quit still writes the preferences
    ASSERT_FALSE(m_steps.isEmpty());
    EXPECT_TRUE(m_steps.last().startsWith(QStringLiteral("showDisclaimer")));
    EXPECT_FALSE(StringKonstanten::Estartupfertig);
}

TEST_F(AppTest, AnOldSystemIsToldAndQuitsWithoutWriting)
{
    {
        FakeSystemVersion oldSystem;
        oldSystem.response = 0x1019;
        App::Open();
    }

    EXPECT_EQ(m_alerts.messages,
              QStringList{"Sorry, you need Mac OS X 10.2 (Jaguar) to run this software."});
    EXPECT_TRUE(App::vnull);
    EXPECT_EQ(m_quitRequests, 1);
    EXPECT_TRUE(m_steps.isEmpty());

    // Linux answers as a system new enough.
    App::vnull = false;
    m_alerts.messages.clear();
    Masse::EDonotvolumenameEqualcheck = true;
    App::Open();
    EXPECT_TRUE(StringKonstanten::Estartupfertig);
    EXPECT_TRUE(m_alerts.messages.isEmpty());
}

TEST_F(AppTest, AnExceptionInTheSecondStepEndsItBeforeStartUpCountsAsFinished)
{
    QStringList lines;
    DebugConsole::setSinkForTesting([&](const QString& line) { lines << line; });
    m_commands.mainWindowFails = true;
    {
        const ExpectedExceptions expected;
        EXPECT_FALSE(App::MOpen());
    }
    DebugConsole::setSinkForTesting({});

    EXPECT_EQ(m_steps.last(), QStringLiteral("newPermissionModel keys=0"));
    EXPECT_FALSE(StringKonstanten::Estartupfertig);
    EXPECT_TRUE(m_hotKeys.registrations().isEmpty());
    EXPECT_TRUE(lines.join(QLatin1Char('\n')).contains(QStringLiteral("App.MOpen2")));
}

TEST_F(AppTest, MissingToolsAreReportedAndTheStartGoesOn)
{
    m_commands.tools = -8569999;
    Masse::EDonotvolumenameEqualcheck = true;
    EXPECT_TRUE(App::MOpen());
    EXPECT_EQ(m_alerts.messages, QStringList{"The BSD tools couldn't be initialised. Some "
                                             "Functions may be not avalable."});
    EXPECT_TRUE(StringKonstanten::Estartupfertig);
}

TEST_F(AppTest, EqualVolumeNamesAreFoundButUnreadSlotsNeverMatch)
{
    const struct {
        const char* name;
        QStringList names;
        bool equal;
        const char* found;
    } cases[] = {
        {"one volume", {"File System"}, false, ""},
        {"two backups", {"File System", "Backup", "Photos", "Backup"}, true, "Backup"},
        {"two unread slots", {"File System", "", ""}, false, ""},
        {"letter case differs", {"Backup", "backup"}, false, ""},
        {"none", {}, false, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString name = QStringLiteral("unchanged");
        EXPECT_EQ(App::equalVolumeName(c.names, name), c.equal);
        EXPECT_EQ(name, c.equal ? QString::fromLatin1(c.found) : QStringLiteral("unchanged"));
    }
}

TEST_F(AppTest, TheVolumeCheckReadsTheMountedVolumes)
{
    QStringList names;
    for (int i = 0; i < FolderItem::VolumeCount(); ++i)
        names << FolderItem::Volume(i).DisplayName();
    QString expectedName;
    const bool expected = App::equalVolumeName(names, expectedName);
    QString name;
    EXPECT_EQ(App::MVolumeNameEqualcheck(name), expected);
    EXPECT_EQ(name, expectedName);
    EXPECT_FALSE(names.isEmpty());
    EXPECT_EQ(names.first(), FolderItem::startupVolumeName());
}

TEST_F(AppTest, TheEqualNamesWarningHasACheckBoxThatSilencesItForGood)
{
    int volumeChecks = 0;
    // Equal names cannot be mounted here; the warning is checked through its answer instead.
    QString name;
    const bool equalHere = App::MVolumeNameEqualcheck(name);
    Masse::EDonotvolumenameEqualcheck = false;
    m_alerts.whileShown = [](AlertRequest& alert) { alert.checkBox = true; };
    EXPECT_TRUE(App::MOpen2());
    if (equalHere) {
        ++volumeChecks;
        ASSERT_EQ(m_alerts.alerts.size(), 1);
        EXPECT_EQ(m_alerts.alerts[0].kind, AlertRequest::Kind::MessageWithCheckBox);
        EXPECT_TRUE(Masse::EDonotvolumenameEqualcheck);
        EXPECT_EQ(m_beeps.count, 1);
    } else {
        EXPECT_TRUE(m_alerts.alerts.isEmpty());
        EXPECT_FALSE(Masse::EDonotvolumenameEqualcheck);
    }
    // Ticked once, never asked again.
    Masse::EDonotvolumenameEqualcheck = true;
    m_alerts.alerts.clear();
    EXPECT_TRUE(App::MOpen2());
    EXPECT_TRUE(m_alerts.alerts.isEmpty());
    EXPECT_LE(volumeChecks, 1);
}

TEST_F(AppTest, QuitWritesThePreferencesAndHidesTheCorner)
{
    Masse::EfirstStart = 1;
    ZelmoGlobals::XXAutoScan = false;
    Masse::eW1W = 640;
    Win::WinFloatingWindowsNames = {QStringLiteral("Path")};
    StringKonstanten::Estartupfertig = true;
    zoomcornermodul::showzoomcorner();
    ASSERT_FALSE(zoomcornermodul::hcwin.isNull());

    App::MQuit();

    EXPECT_FALSE(StringKonstanten::Estartupfertig);
    EXPECT_TRUE(zoomcornermodul::hcwin.isNull());
    const QList<QJsonArray> values = decodeWithScript({Fixtures::readFile(prefsPath())});
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values[0].at(kFirstStartValue - 1).toInt(), 1);
    EXPECT_EQ(values[0].at(kAutoScanValue - 1).toInt(), 0);
    EXPECT_TRUE(values[0].contains(640));
}

TEST_F(AppTest, APreferencesWriteThatFailsAtQuitIsLoggedAndToldAtTheNextStart)
{
    const QString zelmo = QFileInfo(prefsPath()).absolutePath();
    const struct {
        const char* name;
        QString blocked;   // a folder that stands where a file must be written
    } cases[] = {
        {"the file is a folder", prefsPath()},
        {"the sidecar is a folder", zelmo + QStringLiteral("/._PendrimoryPrefs2")},
    };
    Masse::EDonotvolumenameEqualcheck = true;
    ASSERT_TRUE(Fixtures::makeFolder(m_appFolder + QStringLiteral("/Debug")));
    globalrunning::forgetDebugItemLook();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Fixtures::makeFolder(c.blocked + QStringLiteral("/in the way")));
        QFile::remove(m_appFolder + QStringLiteral("/ExceptionsLog"));
        QStringList lines;
        DebugConsole::setSinkForTesting([&](const QString& line) { lines << line; });
        App::MQuit();
        DebugConsole::setSinkForTesting({});

        const QString said = lines.join(QLatin1Char('\n'));
        EXPECT_TRUE(said.contains(QStringLiteral("the settings could not be saved to ") + prefsPath()))
            << said.toStdString();
        EXPECT_TRUE(Fixtures::readFile(m_appFolder + QStringLiteral("/ExceptionsLog"))
                        .contains("occured in method App.MQuit PrefsWrite -"));

        // The next start, with the obstacle still there, says so once.
        m_alerts.messages.clear();
        EXPECT_TRUE(App::MOpen2());
        ASSERT_EQ(m_alerts.messages.size(), 1);
        const QString told = m_alerts.messages.first();
        EXPECT_TRUE(told.startsWith(QStringLiteral("Your settings could not be saved when Pendrimory quit")))
            << told.toStdString();
        EXPECT_TRUE(told.contains(QStringLiteral("The file 'PendrimoryPrefs2' couldn't be saved, because")))
            << told.toStdString();
        EXPECT_TRUE(told.endsWith(prefsPath()));
        m_alerts.messages.clear();
        EXPECT_TRUE(App::MOpen2());
        EXPECT_TRUE(m_alerts.messages.isEmpty());
        ASSERT_TRUE(QDir(c.blocked).removeRecursively());
    }

    // A write that works leaves nothing to tell.
    App::MQuit();
    ASSERT_TRUE(QFileInfo(prefsPath()).isFile());
    m_alerts.messages.clear();
    EXPECT_TRUE(App::MOpen2());
    EXPECT_TRUE(m_alerts.messages.isEmpty());
}

TEST_F(AppTest, QuitWithoutSavingWritesNothingButHidesTheCorner)
{
    App::vnull = true;
    App::rawTypesRead = true;
    Types::ErawTypes = QStringLiteral("TEXT\r");
    zoomcornermodul::showzoomcorner();

    App::MQuit();

    EXPECT_FALSE(QFileInfo::exists(prefsPath()));
    EXPECT_FALSE(QFileInfo::exists(rawTypesPath()));
    EXPECT_TRUE(zoomcornermodul::hcwin.isNull());
}

TEST_F(AppTest, TheRawTextListIsRewrittenOnlyWhenItChanged)
{
    const QByteArray old = "TEXT\r.log\r.conf\r";
    ASSERT_TRUE(Fixtures::writeFile(rawTypesPath(), old));
    const timespec past[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(rawTypesPath()).constData(), past, 0), 0);
    const auto modified = [this] { return QFileInfo(rawTypesPath()).lastModified().toSecsSinceEpoch(); };

    const struct {
        const char* name;
        bool read;
        QString list;
        QByteArray expected;
        bool touched;
    } cases[] = {
        {"never read at start", false, QString(), old, false},
        {"unchanged", true, QString::fromLatin1(old), old, false},
        {"shorter", true, QStringLiteral("TEXT\r"), "TEXT\r", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        App::rawTypesRead = c.read;
        Types::ErawTypes = c.list;
        App::Mwriterawtexttypes();
        EXPECT_EQ(Fixtures::readFile(rawTypesPath()), c.expected);
        EXPECT_EQ(modified() != 1000000000, c.touched);
    }

    // A missing file is made; a missing "Libs" is left alone.
    QFile::remove(rawTypesPath());
    Types::ErawTypes = QStringLiteral("8BPS\r");
    App::Mwriterawtexttypes();
    EXPECT_EQ(Fixtures::readFile(rawTypesPath()), "8BPS\r");
    ApplicationFolder::setPathForTesting(workPath(QStringLiteral("elsewhere")));
    App::Mwriterawtexttypes();
    EXPECT_FALSE(QFileInfo::exists(workPath(QStringLiteral("elsewhere/Libs"))));
}

TEST_F(AppTest, AppleEventsWaitForTheStartUpThenActAsTheTableSays)
{
    QStringList calls;
    m_commands.record = [&](const QString& name) { calls << name; };

    const auto event = [](const char* eventClass, const char* id) {
        AppleEventMessage message;
        message.eventClass = QString::fromLatin1(eventClass);
        message.eventId = QString::fromLatin1(id);
        return message;
    };
    StringKonstanten::Estartupfertig = false;
    EXPECT_FALSE(App::HandleAppleEvent(event("Core", "zooi")));
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(calls.isEmpty());

    StringKonstanten::Estartupfertig = true;
    AreaLayoutModel::current().setEzu1(1);
    const struct {
        const char* eventClass;
        const char* id;
        bool handled;
        QStringList calls;
    } cases[] = {
        {"Core", "zoom", true, {"Mzoomout"}},
        {"Core", "zoom", true, {"Mzoomin"}},
        {"Core", "zooo", true, {"Mzoomout"}},
        {"Core", "zooi", true, {"Mzoomin"}},
        {"Core", "sfsi", true, {"XXGetFinderSelection"}},
        {"aevt", "rapp", true, {"Mzoomin"}},
        {"aevt", "odoc", false, {}},
        {"Core", "what", false, {}},
        {"misc", "zoom", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.eventClass) + " " + c.id);
        calls.clear();
        EXPECT_EQ(App::HandleAppleEvent(event(c.eventClass, c.id)), c.handled);
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(calls, c.calls);
    }
    EXPECT_EQ(m_quitRequests, 0);
    EXPECT_TRUE(App::HandleAppleEvent(event("aevt", "quit")));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(m_quitRequests, 1);
    EXPECT_FALSE(App::EFinalQuit);   // so the main window only zooms out
}

// The items go on as the message named them: whether each exists is asked while the set is
// built from them, off the window thread for a big selection, so the message is answered at once.
TEST_F(AppTest, ShowTheseFilesStopsFollowingAndHandsTheItemsOnToTheSet)
{
    const QString first = workPath(QStringLiteral("a.jpg"));
    const QString third = workPath(QStringLiteral("c.jpg"));
    ASSERT_TRUE(Fixtures::writeFile(first, "a"));
    ASSERT_TRUE(Fixtures::writeFile(third, "c"));
    const QList<QStringList>& shown = m_commands.shown;
    const QList<bool>& floated = m_commands.floated;
    StringKonstanten::Estartupfertig = true;

    AppleEventMessage message;
    message.eventClass = QStringLiteral("Core");
    message.eventId = QStringLiteral("sfss");
    message.items = {first, workPath(QStringLiteral("missing.jpg")), third};
    message.floatWindows = true;
    ZelmoGlobals::XXAutoScan = true;
    EXPECT_TRUE(App::HandleAppleEvent(message));
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(shown.size(), 1);
    EXPECT_EQ(shown[0], message.items);
    EXPECT_EQ(floated, QList<bool>{true});
    EXPECT_FALSE(ZelmoGlobals::XXAutoScan);

    // Nothing usable: following still stops, nothing is shown, the program comes forward.
    ZelmoGlobals::XXAutoScan = true;
    Masse::Efront = false;
    message.items = {QString()};
    message.floatWindows = false;
    message.activate = true;
    EXPECT_TRUE(App::HandleAppleEvent(message));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(shown.size(), 1);
    EXPECT_FALSE(ZelmoGlobals::XXAutoScan);
    EXPECT_TRUE(Masse::Efront);
}

// A message is answered before what it makes the program do, which may ask the user (the
// question about an edited text before another item is shown) or wait for an enabler: the
// peer never waits for either.
TEST_F(AppTest, AMessageIsAnsweredBeforeWhatItDoesCanAskOrWait)
{
    RecordingAlertPresenter alerts;
    QStringList order;
    alerts.whileShown = [&](AlertRequest&) { order << QStringLiteral("asked"); };
    const auto ask = [] { MacErrors::Mdialog2(QStringLiteral("a question"), QStringLiteral("OK"), QString(), QString()); };
    m_commands.showing = ask;
    m_commands.record = [&](const QString& name) {
        if (name == QLatin1String("XXGetFinderSelection"))
            ask();
    };
    StringKonstanten::Estartupfertig = true;
    AppleEventDispatcher::shared().setHandler(&App::appleEventHandler());
    const auto unset = qScopeGuard([] { AppleEventDispatcher::shared().setHandler(nullptr); });
    const QString picture = workPath(QStringLiteral("a.jpg"));
    ASSERT_TRUE(Fixtures::writeFile(picture, "a"));
    const struct {
        const char* name;
        QByteArray line;
    } cases[] = {
        {"the items to show",
         R"({"class":"Core","id":"sfss","----":[")" + QFile::encodeName(picture) + R"("],"float":false,"acti":false})"},
        {"the selection to fetch", R"({"class":"Core","id":"sfsi","----":[],"float":false,"acti":false})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        order.clear();
        const QByteArray reply = AppleEventDispatcher::shared().answer(c.line);
        order << QStringLiteral("answered");
        EXPECT_EQ(reply, AppleEventMessage::reply(true));
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(order, (QStringList{"answered", "asked"}));
    }
}

TEST_F(AppTest, OpenedDocumentsAreShownOnceAfterTheBurstEnds)
{
    FakeTimerClock clock;
    qint64 ticks = 0;
    openDocTimer::tickCount = [&] { return ticks; };
    QStringList& shown = m_commands.listed;
    QList<FolderItem> files;
    for (int i = 1; i <= 5; ++i) {
        const QString path = workPath(QStringLiteral("IMG_%1.jpg").arg(i));
        ASSERT_TRUE(Fixtures::writeFile(path, "jpeg"));
        files << FolderItem::fromPath(path);
    }
    // Ticks of the fake clock move with it: 100 ms are 6 ticks.
    const auto wait = [&](int milliseconds) {
        for (int done = 0; done < milliseconds; done += 100) {
            ticks += 6;
            clock.advance(100);
        }
    };

    for (const FolderItem& file : files)
        App::OpenDocument(file);
    wait(500);
    EXPECT_TRUE(shown.isEmpty());                       // 30 ticks are not more than 30
    wait(100);
    EXPECT_EQ(shown, QStringList{"IMG_5.jpg"});
    wait(2000);
    EXPECT_EQ(shown.size(), 1);                         // the timer switched itself off

    // A second drop 20 ticks into the wait restarts it; only its document is shown.
    shown.clear();
    App::OpenDocument(files[0]);
    wait(300);
    App::OpenDocument(files[1]);
    wait(500);
    EXPECT_TRUE(shown.isEmpty());
    wait(200);
    EXPECT_EQ(shown, QStringList{"IMG_2.jpg"});

    // Deleted before the wait ended: a beep instead.
    App::OpenDocument(files[2]);
    QFile::remove(files[2].nativePath());
    wait(700);
    EXPECT_EQ(shown.size(), 1);
    EXPECT_EQ(m_beeps.count, 1);
}

TEST_F(AppTest, DeactivationParksTheTooltipAndRedrawsOnlyAVisibleMainWindow)
{
    const int& redraws = m_commands.redraws;
    bool& mainVisible = m_commands.mainVisible;
    Masse::Efront = true;

    StringKonstanten::Estartupfertig = false;
    App::Deactivate();
    EXPECT_TRUE(Masse::Efront);

    StringKonstanten::Estartupfertig = true;
    App::Deactivate();
    EXPECT_FALSE(Masse::Efront);
    EXPECT_EQ(redraws, 0);
    mainVisible = true;
    App::Deactivate();
    EXPECT_EQ(redraws, 1);
}

TEST_F(AppTest, AlertsAnswerTheNumberOfTheCaptionPressed)
{
    m_alerts.answers = {1, 3, 0};   // the last one closed without a button
    EXPECT_EQ(App::showAlert(QStringLiteral("Gone."), {}, {}, {}), 1);
    EXPECT_EQ(App::showAlert(QStringLiteral("Replace?"), QStringLiteral("OK"), QString(),
                             QStringLiteral("Stop")), 3);
    EXPECT_EQ(App::showAlert(QStringLiteral("Replace?"), QStringLiteral("OK"), QStringLiteral("Stop"), {}), 0);
    ASSERT_EQ(m_alerts.alerts.size(), 3);
    EXPECT_EQ(m_alerts.alerts[1].message, "Replace?");
    EXPECT_EQ(m_alerts.alerts[1].captions[2], "Stop");
    EXPECT_TRUE(m_alerts.alerts[1].captions[1].isEmpty());   // that button stays hidden
}

TEST_F(AppTest, TheButtonRowIsEmptiedOrGetsTheStandardSet)
{
    CommandButtonRow& row = CommandButtonRow::current();
    CommandButtonRow::Slots sevens;
    sevens.fill(7);
    row.setESymbolArray(sevens);
    Masse::ESymbolLastitem = 14;
    App::SymbolsDeleteAll(1);
    EXPECT_TRUE(std::all_of(row.ESymbolArray().begin(), row.ESymbolArray().end(),
                            [](int slot) { return slot == 999; }));
    EXPECT_EQ(Masse::ESymbolLastitem, -1);

    App::SymbolsToStandard(5);
    EXPECT_EQ(row.commandAt(0), 35);
    EXPECT_EQ(row.commandAt(8), 41);
    EXPECT_EQ(row.commandAt(9), 999);
    EXPECT_EQ(Masse::ESymbolLastitem, 8);
}

TEST_F(AppTest, AnUnhandledExceptionIsLoggedAndTheProgramGoesOn)
{
    QStringList lines;
    DebugConsole::setSinkForTesting([&](const QString& line) { lines << line; });
    const ExpectedExceptions expected;
    const bool handled =
        App::UnhandledException(std::make_exception_ptr(std::runtime_error("lost")));
    DebugConsole::setSinkForTesting({});
    EXPECT_TRUE(handled);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(QStringLiteral("UnhandledException")));
    // A release build shows nothing.
    EXPECT_TRUE(m_alerts.messages.isEmpty());
}

}

namespace {

// The built program running offscreen in the test's home, driven over its socket.
class AppRunningCopyTest : public SettingsTest {
protected:
    void TearDown() override
    {
        if (m_copy.state() != QProcess::NotRunning) {
            m_copy.kill();
            m_copy.waitForFinished();
        }
        SettingsTest::TearDown();
    }

    QString program() const { return Fixtures::binaryDir() + QStringLiteral("/pendrimory"); }

    // A later start that asks nothing of the user.
    void startCopy()
    {
        Masse::EfirstStart = 1;
        Masse::EShowTips = 1;
        Masse::EDonotvolumenameEqualcheck = true;
        ASSERT_TRUE(TembryPrefs().AMwritePrefsFile());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_copy.setProcessEnvironment(environment);
        m_copy.start(program(), {});
        ASSERT_TRUE(m_copy.waitForStarted());
        // Events are answered once start-up has finished.
        ASSERT_TRUE(Serving::waitUntil([this] { return send({"Core", "zooi"}) == 0; }, 60000));
    }

    int send(const QStringList& arguments) const
    {
        return Serving::runProcess(program(), QStringList{"--send"} + arguments).exitCode;
    }

    QString prefsPath() const
    {
        return m_home->configHome() + QStringLiteral("/Ostrel Preferences/Zelmo/PendrimoryPrefs2");
    }

    QProcess m_copy;
};

// Movie decoding and playback, camera-raw previews, PDF documents, JPEG 2000 pictures and the
// lossless JPEG transformation load with the first such item, the X11 services' xcb libraries on
// the xcb platform alone, printing with the first print or page setup, and the image-format
// plugins with the first picture Qt does not read itself: a started program (its tip window
// open) that has shown none has mapped none of those libraries. The AddressSanitizer build loads
// the libraries the modules use at start (LeakSanitizer crashed over the thread-local storage of
// one loaded later), Qt's print support aside; the modules themselves still load late.
TEST_F(AppRunningCopyTest, StartsWithoutTheMediaLibraries)
{
    startCopy();
    QFile maps(QStringLiteral("/proc/%1/maps").arg(m_copy.processId()));
    ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
    const QByteArray mapped = maps.readAll();
    EXPECT_TRUE(mapped.contains("libQt6Widgets"));
    QList<const char*> late = {"libffmpegmediaplugin", "libpendrimory_media", "libpendrimory_player",
                               "libpendrimory_pdf", "libpendrimory_jpegtransform", "libpendrimory_jpeg2000",
                               "libpendrimory_xcb", "libpendrimory_print", "libQt6PrintSupport",
                               "/printsupport/", "/imageformats/"};
    if (!kLibrariesOfTheModulesAtStart)
        late += {"libavformat", "libavcodec", "libraw", "libQt6Multimedia", "libpulse", "libQt6Pdf",
                 "libturbojpeg", "libjpeg", "libopenjp2", "libxcb-keysyms", "libxcb-xkb"};
    for (const char* library : late)
        EXPECT_FALSE(mapped.contains(library)) << library;
    if (kLibrariesOfTheModulesAtStart)
        EXPECT_TRUE(mapped.contains("libavformat"));
}

TEST_F(AppRunningCopyTest, EachAppleEventIsAnsweredAsTheTableSays)
{
    startCopy();
    const QString picture = workPath(QStringLiteral("IMG_0001.jpg"));
    ASSERT_TRUE(Fixtures::writeFile(picture, "jpeg"));
    const struct {
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {{"aevt", "rapp"}, 0},
        {{"Core", "sfsi"}, 0},
        {{"Core", "zoom"}, 0},
        {{"Core", "zoom"}, 0},
        {{"Core", "zooi"}, 0},
        {{"Core", "zooo"}, 0},
        {{"Core", "sfss", "--float", "--acti", picture}, 0},
        {{"Core", "sfss", "--acti"}, 0},
        {{"aevt", "odoc", picture}, 0},      // left to the opened-documents route
        {{"aevt", "pdoc"}, 3},
        {{"Core", "what"}, 3},
        {{"misc", "zoom"}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(send(c.arguments), c.exitCode);
    }

    // The quit event is not final: the program goes on.
    EXPECT_EQ(send({"aevt", "quit"}), 0);
    EXPECT_EQ(send({"Core", "zooi"}), 0);
    EXPECT_EQ(m_copy.state(), QProcess::Running);

    // Showing given files switched selection-following off; the preferences keep that.
    m_copy.terminate();
    ASSERT_TRUE(m_copy.waitForFinished(60000));
    const QList<QJsonArray> values = decodeWithScript({Fixtures::readFile(prefsPath())});
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values[0].at(kAutoScanValue - 1).toInt(), 0);
}

// A setting changed while the program runs is on disk soon after: a crash keeps it.
TEST_F(AppRunningCopyTest, ASettingChangedByAMessageSurvivesAKill)
{
    ZelmoGlobals::XXAutoScan = true;
    startCopy();
    const QString picture = workPath(QStringLiteral("IMG_0001.jpg"));
    ASSERT_TRUE(Fixtures::writeFile(picture, "jpeg"));
    const auto autoScanIn = [this](const QByteArray& file) {
        const QList<QJsonArray> values = decodeWithScript({file});
        return values.size() == 1 && values[0].size() == 342 ? values[0].at(kAutoScanValue - 1).toInt() : -1;
    };
    ASSERT_EQ(autoScanIn(Fixtures::readFile(prefsPath())), 1);

    // Showing given files switches selection following off.
    ASSERT_EQ(send({"Core", "sfss", picture}), 0);
    QByteArray seen;
    EXPECT_TRUE(Serving::waitUntil([&] {
        const QByteArray now = Fixtures::readFile(prefsPath());
        if (now == seen)
            return false;
        seen = now;
        return autoScanIn(now) == 0;
    }));

    m_copy.kill();    // SIGKILL: no quit, no last write
    ASSERT_TRUE(m_copy.waitForFinished(60000));
    EXPECT_EQ(autoScanIn(Fixtures::readFile(prefsPath())), 0);
}

TEST_F(AppRunningCopyTest, TerminationIsTheFinalQuitAndWritesThePreferences)
{
    startCopy();
    ASSERT_TRUE(QFile::remove(prefsPath()));

    m_copy.terminate();    // SIGTERM
    ASSERT_TRUE(m_copy.waitForFinished(60000));
    EXPECT_EQ(m_copy.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_copy.exitCode(), 0);

    const QList<QJsonArray> values = decodeWithScript({Fixtures::readFile(prefsPath())});
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values[0].size(), 342);
    EXPECT_EQ(values[0].at(kFirstStartValue - 1).toInt(), 1);
    // Start-up repairs every start: selection-following is on again.
    EXPECT_EQ(values[0].at(kAutoScanValue - 1).toInt(), 1);
}

// A termination signal ends the program promptly while an alert waits for the user, the one of
// a start-up that has something to tell among them: the alert counts as answered, and the
// preferences are written as at every final quit.
TEST_F(AppRunningCopyTest, TerminationEndsTheProgramWhileAnAlertIsUp)
{
    Masse::EfirstStart = 1;
    Masse::EShowTips = 1;
    Masse::EDonotvolumenameEqualcheck = true;
    ASSERT_TRUE(TembryPrefs().AMwritePrefsFile());
    // The last quit could not write its settings: this start says so in an alert.
    ASSERT_EQ(TembryPrefs::noteFailedWrite(ResultCodes::kDiskFull, prefsPath()), 0);
    const QString note = m_home->configHome() + QStringLiteral("/Ostrel Preferences/PendrimoryPrefs2 not saved");
    ASSERT_TRUE(QFileInfo::exists(note));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    m_copy.setProcessEnvironment(environment);
    m_copy.start(program(), {});
    ASSERT_TRUE(m_copy.waitForStarted());
    // The note is taken just before the alert comes up: the signal is read in the alert's loop.
    ASSERT_TRUE(Serving::waitUntil([&] { return !QFileInfo::exists(note); }, 60000));
    ASSERT_TRUE(QFile::remove(prefsPath()));

    m_copy.terminate();    // SIGTERM
    ASSERT_TRUE(m_copy.waitForFinished(30000));
    EXPECT_EQ(m_copy.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(m_copy.exitCode(), 0);
    EXPECT_TRUE(QFileInfo::exists(prefsPath()));
}

TEST_F(AppRunningCopyTest, TerminationKeepsTheWindowsOpenForTheNextStartAsQuitDoes)
{
    // The info area torn off into its window and the History window open, as a logout finds them.
    AreaLayoutModel::current().setEzu3(2);
    Masse::ew3x = 400;
    Masse::ew3y = 200;
    Masse::ew3w = 240;
    Masse::ew3h = 300;
    Masse::ezuHist = 1;
    startCopy();
    ASSERT_TRUE(QFile::remove(prefsPath()));

    m_copy.terminate();    // SIGTERM
    ASSERT_TRUE(m_copy.waitForFinished(60000));
    EXPECT_EQ(m_copy.exitCode(), 0);

    const QList<QJsonArray> values = decodeWithScript({Fixtures::readFile(prefsPath())});
    ASSERT_EQ(values.size(), 1);
    EXPECT_EQ(values[0].at(kInfoWindowState - 1).toInt(), 2);
    EXPECT_EQ(values[0].at(kHistoryOpenValue - 1).toInt(), 1);
}

}
