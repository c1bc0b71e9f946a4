/*
 * Checks what the program does when another application comes to the front. Behind a usable one
 * its windows come up, the hot keys are registered, the timer runs and the pinned window floats;
 * behind an unusable one all of this is undone and the background flag is set. The fixture puts
 * fakes in place of the desktop and fills the global settings, which TearDown resets. State
 * carries over from one switch to the next, so the order of the steps in a test matters.
 */
#include "inspector/FrontAppTracking.h"

#include "foundation/globalrunning.h"
#include "inspector/ControlTimer.h"
#include "inspector/XXEnabler.h"
#include "inspector/list.h"
#include "inspector/support/EnablerRegistry.h"
#include "inspector/support/MainWindowFixture.h"
#include "desktop/FakeFrontApplication.h"
#include "desktop/FakeHotKeys.h"
#include "desktop/FakeKeyTracker.h"
#include "desktop/GlobalHotKey.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "settings/ZelmoGlobals.h"
#include "support/Fixtures.h"
#include "windows/StandardWin.h"
#include "inspector/support/RecordingInspectorShell.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FrontShell : public RecordingInspectorShell {
public:
    void redrawFrontStateButton() override { calls << QStringLiteral("redrawFrontStateButton"); }
};

// Following the front application with hot keys 1 and 3 in use (2 left off), selection
// following on, "Show In Selected Apps Only" on, and one enabler, for "VIEW".
class FrontAppTrackingTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        HotKeys::install(&m_hotKeys);
        KeyTracker::install(&m_keys);
        for (int id = 1; id <= 3; ++id)
            Masse::EcarbonHotkey[static_cast<std::size_t>(id)] = std::make_shared<GlobalHotKey>(&m_hotKeys);
        Masse::ESH1u = true;
        Masse::ESH1 = QStringLiteral("122");
        // Key 2 has a key text but its flag is off; the expected ids {1, 3} show that the flag
        // alone keeps it out.
        Masse::ESH2u = false;
        Masse::ESH2 = QStringLiteral("120");
        Masse::ESH3u = true;
        Masse::ESH3 = QStringLiteral("55, 96");
        Masse::XXzoomonFinderhide = true;
        Masse::Efront = false;
        FrontAppTracking::IaminBackground = false;
        m_front.setOwnCreatorCode(Masse::EmyCreatorCode);
        const QString enablers = workPath(QStringLiteral("Enabler"));
        // A failure here leaves SetUp with window still null; GoogleTest then skips the test body
        // but still runs TearDown, which does not touch window.
        ASSERT_TRUE(Fixtures::makeFolder(enablers));
        EnablerRegistry::registerEnablers(enablers, {{QStringLiteral("Viewer Enabler"), QStringLiteral("VIEW")}});
        window = list();
        ZelmoGlobals::XXAutoScan = true;
        m_pinned.HasFloat = true;
        m_pinned.floating = true;
    }

    void TearDown() override
    {
        EnablerRegistry::clear();
        // These objects were given the address of m_hotKeys, a member of the fixture, so the
        // global array must let go of them before the fixture is destroyed.
        Masse::EcarbonHotkey = {};
        Masse::ESH1u = Masse::ESH2u = Masse::ESH3u = false;
        Masse::ESH1.clear();
        Masse::ESH2.clear();
        Masse::ESH3.clear();
        Masse::XXzoomonFinderhide = false;
        Masse::Efront = false;
        FrontAppTracking::IaminBackground = false;
        KeyTracker::install(nullptr);
        HotKeys::install(nullptr);
        MainWindowTest::TearDown();
    }

    QList<int> registeredIds() const
    {
        QList<int> ids;
        for (const auto& r : m_hotKeys.registrations())
            ids << r.id;
        return ids;
    }

    // What the switch left: hot keys, timer, floating, background flag.
    struct After {
        QStringList calls;
        QList<int> hotKeys;
        bool timer;
        bool floating;
        bool background;
    };
    // Brings creator to the front in the fake, runs one check and compares the five results. The
    // default pid stands for some other process; the step for the program itself passes the real
    // one.
    void expectAfterSwitch(const QString& creator, const After& after, qint64 pid = 4711)
    {
        m_front.bringToFront(creator, pid, creator.toLower());
        FrontAppTracking::XXcheckFrontApp();
        // take() also empties the record, so each switch is compared with its own calls only.
        EXPECT_EQ(m_shell.take(), after.calls);
        EXPECT_EQ(registeredIds(), after.hotKeys);
        EXPECT_EQ(window->XXautoscantimer()->mode() == Timer::ModeMultiple, after.timer);
        EXPECT_EQ(m_levels.layer(&m_pinned) == WindowLevels::Layer::AboveAllWindows, after.floating);
        EXPECT_EQ(FrontAppTracking::IaminBackground, after.background);
    }

    FrontShell m_shell;
    FakeFrontApplication m_front;
    FakeHotKeys m_hotKeys;
    FakeKeyTracker m_keys;
    StandardWin m_pinned;
    // The word class is needed because the function list() hides the type of the same name.
    class list* window = nullptr;
};

TEST_F(FrontAppTrackingTest, GoingBehindAnUnusableApplicationHappensOnceAndComingBackEveryTime)
{
    const QStringList in{"Mzoomin"};
    const QStringList out{"Mzoomout"};
    SCOPED_TRACE("file manager");
    expectAfterSwitch(QStringLiteral("MACS"), {in, {1, 3}, true, true, false});
    SCOPED_TRACE("application without an enabler");
    expectAfterSwitch(QStringLiteral("firefox"), {out, {}, false, false, true});
    SCOPED_TRACE("a second one");
    // Already in the background: the state stays and Mzoomout is not repeated.
    expectAfterSwitch(QStringLiteral("gimp"), {{}, {}, false, false, true});
    SCOPED_TRACE("application with an enabler");
    expectAfterSwitch(QStringLiteral("VIEW"), {in, {1, 3}, true, true, false});
    SCOPED_TRACE("the program itself: floats, but nothing to follow");
    // Mzoomin comes again although the step before already brought the windows back. Only the
    // timer differs from that step, as there is no other application to follow.
    expectAfterSwitch(Masse::EmyCreatorCode, {in, {1, 3}, false, true, false},
                      QCoreApplication::applicationPid());
    SCOPED_TRACE("the enabler excluded from following");
    ZelmoGlobals::XXNonAutoscanCreators = QStringLiteral("VIEW\r");
    expectAfterSwitch(QStringLiteral("VIEW"), {out, {}, false, false, true});
    SCOPED_TRACE("and included again");
    ZelmoGlobals::XXNonAutoscanCreators.clear();
    expectAfterSwitch(QStringLiteral("VIEW"), {in, {1, 3}, true, true, false});
}

TEST_F(FrontAppTrackingTest, CommandHeldKeepsEverythingUntilTheNextSwitchWithoutIt)
{
    expectAfterSwitch(QStringLiteral("MACS"), {{"Mzoomin"}, {1, 3}, true, true, false});
    m_keys.setModifiers(Qt::ControlModifier);
    // Without the key held, firefox would give Mzoomout and end all of this, as gimp does below
    // once the key is released.
    expectAfterSwitch(QStringLiteral("firefox"), {{}, {1, 3}, true, true, false});
    m_keys.setModifiers(Qt::NoModifier);
    expectAfterSwitch(QStringLiteral("gimp"), {{"Mzoomout"}, {}, false, false, true});
}

TEST_F(FrontAppTrackingTest, AnOpenDialogKeepsTheWindowsFromFloatingButNotTheRest)
{
    // Starts behind an unusable application, so that coming back would normally float the pinned
    // window; with the lock set, only that one of the five results changes.
    expectAfterSwitch(QStringLiteral("firefox"), {{"Mzoomout"}, {}, false, false, true});
    globalrunning::EdialogLock = 1;
    expectAfterSwitch(QStringLiteral("MACS"), {{"Mzoomin"}, {1, 3}, true, false, false});
    // The lock is global and this fixture's TearDown leaves it alone, so the test resets it.
    globalrunning::EdialogLock = 0;
}

TEST_F(FrontAppTrackingTest, AnApplicationTheDesktopCannotNameChangesNothing)
{
    expectAfterSwitch(QStringLiteral("MACS"), {{"Mzoomin"}, {1, 3}, true, true, false});
    expectAfterSwitch(FrontApplication::kUnknown, {{}, {1, 3}, true, true, false}, 0);
}

TEST_F(FrontAppTrackingTest, WhoMayFloatOverWhom)
{
    const struct {
        const char* creator;
        // Excluded creators, each ended by a carriage return. SetUp registers an enabler for VIEW
        // only, so MACS and Pnd+ must be accepted without one while firefox is refused.
        const char* excluded;
        bool usable;
    } cases[] = {
        {"MACS", "MACS\r", true},     // the file manager is never excluded
        {"Pnd+", "", true},
        {"VIEW", "", true},
        {"VIEW", "VIEWER\r", true},   // entries compare whole
        {"VIEW", "VIEW\r", false},
        {"firefox", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.creator);
        ZelmoGlobals::XXNonAutoscanCreators = QLatin1String(c.excluded);
        EXPECT_EQ(FrontAppTracking::XXcanWorkwithApp(QLatin1String(c.creator)), c.usable);
        m_front.bringToFront(QLatin1String(c.creator), 99);
        EXPECT_EQ(FrontAppTracking::frontAppAccepts(), c.usable);
    }
}

TEST_F(FrontAppTrackingTest, TheFrontStateButtonIsRedrawnOnlyWhenTheStateChanges)
{
    m_front.bringToFront(Masse::EmyCreatorCode, QCoreApplication::applicationPid());
    FrontAppTracking::M_Frontcheck();
    // SetUp left Efront false: the first check turns it true and redraws, the second finds no
    // change, hence a single call.
    FrontAppTracking::M_Frontcheck();
    EXPECT_TRUE(Masse::Efront);
    EXPECT_EQ(m_shell.take(), QStringList{"redrawFrontStateButton"});

    m_shell.visible = false;
    m_front.bringToFront(QStringLiteral("MACS"), 42);
    FrontAppTracking::M_Frontcheck();
    EXPECT_FALSE(Masse::Efront);
    EXPECT_TRUE(m_shell.take().isEmpty());    // no main window to redraw
}

}
