/*
 * Feeds hot keys, Dock commands, application switches and raw key codes into MyCarbonEventsGlobal
 * and compares the calls that arrive at the recording window shell, in their order. What gets
 * through depends on global state, above all the start-up flag and the dialog lock, which the
 * fixture opens before a test and resets afterwards. Reading the calls with take also empties the
 * record, so each check sees just what happened since the last one. Time comes from a member of
 * the fixture, so long key presses need no waiting.
 */
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "settings/ZelmoGlobals.h"
#include "foundation/globalrunning.h"
#include "desktop/FakeFrontApplication.h"
#include "desktop/ApplicationMenuBar.h"
#include "desktop/FakeHotKeys.h"
#include "formats/FourCharCode.h"
#include "windows/MyCarbonEventsGlobal.h"
#include "windows/TembryShortcuts.h"
#include "windows/support/RecordingWindowShell.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The signature under which the hot keys of these tests are the program's own. Events with kOther
// cause nothing, except for the beep while the lock is held.
const quint32 kOurs = FourCharCode::fromText(QStringLiteral("Pnd+"));
const quint32 kOther = FourCharCode::fromText(QStringLiteral("ABCD"));

quint32 code(const char* text)
{
    return FourCharCode::fromText(QString::fromLatin1(text));
}

class MyCarbonEventsGlobalTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both gates are open at the start: start-up is done and no lock is held. A test then
        // closes just the one it examines.
        StringKonstanten::Estartupfertig = true;
        globalrunning::EdialogLock = 0;
        ZelmoGlobals::XXAutoScan = false;
        // The lambda reads the member through this at each call, so a test moves the clock by
        // changing now.
        events.tickCount = [this] { return now; };
    }
    void TearDown() override
    {
        // These are globals that outlive the fixture. Left as they are, they would change the
        // outcome of later tests in the same process.
        StringKonstanten::Estartupfertig = false;
        globalrunning::EdialogLock = 0;
        ZelmoGlobals::XXAutoScan = false;
    }

    // Members are built in this order and destroyed in reverse, so the recorder exists before
    // events and outlives it.
    RecordingWindowShell app;
    MyCarbonEventsGlobal events;
    qint64 now = 1000;
};

}

// The last row shows the order of the checks: start-up is unfinished, the signature is foreign and
// id 9 is unknown, yet it beeps. The lock is therefore looked at before everything else.
TEST_F(MyCarbonEventsGlobalTest, HotKeyPressesByState)
{
    const struct {
        const char* name;
        bool startup;
        int lock;
        // Goes into zoomedIn and decides what key 1 does: 1 gives Mzoomout, 0 gives Mzoomin.
        int ezu1;
        // Goes into presentation. A 1 silences key 3 but leaves key 1 working.
        int ezuS;
        // Goes into quickPreview. Key 3 asks for the opposite state: 0 leads to
        // MopenQuickprev(true), 1 to MopenQuickprev(false).
        int ezuQP;
        // Matters for key 2: with ezu1 at 1 but the window hidden, Mzoomin has to come before
        // XXGetFinderSelection.
        bool visible;
        quint32 signature;
        int id;
        QStringList calls;
    } cases[] = {
        {"key 1 zooms out", true, 0, 1, 0, 0, true, kOurs, 1, {"Mzoomout"}},
        {"key 1 zooms in", true, 0, 0, 0, 0, true, kOurs, 1, {"Mzoomin"}},
        {"key 1 during a presentation", true, 0, 1, 1, 0, true, kOurs, 1, {"Mzoomout"}},
        {"key 2 with the window parked", true, 0, 0, 0, 0, true, kOurs, 2, {"XXGetFinderSelection"}},
        {"key 2 with the window hidden", true, 0, 1, 0, 0, false, kOurs, 2, {"Mzoomin", "XXGetFinderSelection"}},
        {"key 3 opens the preview", true, 0, 1, 0, 0, true, kOurs, 3, {"MopenQuickprev(true)"}},
        {"key 3 closes the preview", true, 0, 1, 0, 1, true, kOurs, 3, {"MopenQuickprev(false)"}},
        {"key 3 during a presentation", true, 0, 1, 1, 0, true, kOurs, 3, {}},
        {"unknown id", true, 0, 1, 0, 0, true, kOurs, 4, {}},
        {"another signature", true, 0, 1, 0, 0, true, kOther, 1, {}},
        {"before start-up finished", false, 0, 1, 0, 0, true, kOurs, 1, {}},
        {"dialog lock beeps", true, 1, 1, 0, 0, true, kOurs, 1, {"beep"}},
        {"icon tool lock beeps", true, 2, 1, 0, 0, true, kOurs, 3, {"beep"}},
        {"lock beeps before start-up too", false, 1, 1, 0, 0, true, kOther, 9, {"beep"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole state is set anew for each row, because the recorder changes its own state
        // along with the calls; a Mzoomout in one row would otherwise turn the next key 1 into a
        // Mzoomin.
        StringKonstanten::Estartupfertig = c.startup;
        globalrunning::EdialogLock = c.lock;
        app.zoomedIn = c.ezu1;
        app.presentation = c.ezuS;
        app.quickPreview = c.ezuQP;
        app.visible = c.visible;
        events.HotKeyPressed(c.signature, c.id);
        EXPECT_EQ(app.take(), c.calls);
    }
}

// A press of key 3 opens the preview at once, and the release decides whether it stays. The limit
// is 60 ticks and is itself still a tap: held for 60 it stays open, held for 61 it closes.
TEST_F(MyCarbonEventsGlobalTest, QuickPreviewKeyHeldLongShowsOnlyWhileDown)
{
    const struct {
        const char* name;
        qint64 heldTicks;
        bool presentationAtRelease;
        int lockAtRelease;
        QStringList releaseCalls;
    } cases[] = {
        {"tap", 5, false, 0, {}},
        {"exactly a second is still a tap", 60, false, 0, {}},
        {"one tick more closes it", 61, false, 0, {"MopenQuickprev(false)"}},
        {"long press", 300, false, 0, {"MopenQuickprev(false)"}},
        {"presentation started meanwhile", 300, true, 0, {}},
        {"alert came up meanwhile", 300, false, 1, {"beep"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A tap leaves the preview open, so without this the next round's press would close it
        // instead of opening it.
        app.quickPreview = 0;
        app.presentation = 0;
        globalrunning::EdialogLock = 0;
        events.HotKeyPressed(kOurs, 3);
        EXPECT_EQ(app.take(), QStringList{"MopenQuickprev(true)"});
        // The press stores its tick, and the release measures the holding time from there.
        EXPECT_EQ(events.lastdownofkey3, static_cast<double>(now));
        // The clock runs on through the rows, as only the difference counts: the third row presses
        // at 1065 and releases at 1126, which makes 61 ticks.
        now += c.heldTicks;
        // State and lock change between press and release, since the release has to check them
        // again. A presentation suppresses the close silently, a lock replaces it with a beep.
        app.presentation = c.presentationAtRelease ? 1 : 0;
        globalrunning::EdialogLock = c.lockAtRelease;
        events.HotKeyReleased(kOurs, 3);
        EXPECT_EQ(app.take(), c.releaseCalls);
    }
    // Releases of the other keys, or of foreign ones, do nothing.
    globalrunning::EdialogLock = 0;
    app.presentation = 0;
    // Far beyond the limit of 60, so a release wrongly taken for key 3 would send a close and be
    // noticed.
    now += 1000;
    events.HotKeyReleased(kOurs, 1);
    events.HotKeyReleased(kOther, 3);
    EXPECT_TRUE(app.take().isEmpty());
}

TEST_F(MyCarbonEventsGlobalTest, LongPressThatClosedAnOpenPreviewLeavesItClosed)
{
    app.quickPreview = 1;
    events.HotKeyPressed(kOurs, 3);
    now += 120;
    events.HotKeyReleased(kOurs, 3);
    // The press closes the open preview, and the release 120 ticks later sends the close again
    // without looking at the preview state. The second call must not act as a toggle, or the
    // preview would come back.
    EXPECT_EQ(app.take(), (QStringList{"MopenQuickprev(false)", "MopenQuickprev(false)"}));
    EXPECT_EQ(app.quickPreview, 0);
}

TEST_F(MyCarbonEventsGlobalTest, DockMenuShowsTheStateAndSendsItsCommands)
{
    // Commands are refused until the menu has been requested once, even with start-up done and the
    // lock free.
    EXPECT_FALSE(events.ProcessCommand(code("FIN1")));     // no menu built yet
    EXPECT_TRUE(app.take().isEmpty());

    const struct {
        bool autoScan;
        bool group;
    } states[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    // The menu is requested anew for each state, because the check marks must follow the flags as
    // they are at that moment. The list has four entries with the separator counted, so the two
    // checkable ones are at 2 and 3.
    for (const auto& s : states) {
        SCOPED_TRACE(QStringLiteral("autoscan %1 group %2").arg(s.autoScan).arg(s.group).toStdString());
        ZelmoGlobals::XXAutoScan = s.autoScan;
        app.group = s.group;
        QMenu* menu = events.ApplicationGetDockTileMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->title(), QStringLiteral("Dockmenu"));
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), 4);
        EXPECT_EQ(items[0]->text(), QStringLiteral("Get Selection"));
        EXPECT_TRUE(items[1]->isSeparator());
        EXPECT_EQ(items[2]->text(), QStringLiteral("Get Selection Automatically"));
        EXPECT_EQ(items[3]->text(), QStringLiteral("Treat selection as group"));
        EXPECT_FALSE(items[0]->isChecked());
        EXPECT_EQ(items[2]->isChecked(), s.autoScan);
        EXPECT_EQ(items[3]->isChecked(), s.group);
    }

    const struct {
        const char* command;
        bool handled;
        QStringList calls;
    } commands[] = {
        {"FIN1", true, {"XXGetFinderSelection"}},
        {"FIN3", true, {"XXSwitchAutoScan"}},
        {"FIN4", true, {"XXsetGroupinfo"}},
        {"FIN2", false, {}},
        {"quit", false, {}},
    };
    // This relies on the menu built in the loop above. An unknown code returns false and leaves no
    // call behind.
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(events.ProcessCommand(code(c.command)), c.handled);
        EXPECT_EQ(app.take(), c.calls);
    }

    // Choosing an item goes the same way.
    events.ApplicationGetDockTileMenu()->actions().at(0)->trigger();
    EXPECT_EQ(app.take(), QStringList{"XXGetFinderSelection"});
}

TEST_F(MyCarbonEventsGlobalTest, DockMenuAndCommandsWaitForTheDialogLockAndStartUp)
{
    // Builds the menu first. Otherwise ProcessCommand would return false for want of a menu, and
    // the checks below would say nothing about the lock or start-up.
    ASSERT_NE(events.ApplicationGetDockTileMenu(), nullptr);
    globalrunning::EdialogLock = 1;
    EXPECT_EQ(events.ApplicationGetDockTileMenu(), nullptr);
    EXPECT_EQ(app.take(), QStringList{"beep"});
    // The menu request beeps under the lock, while a command is turned down without a sound.
    EXPECT_FALSE(events.ProcessCommand(code("FIN1")));
    EXPECT_TRUE(app.take().isEmpty());

    globalrunning::EdialogLock = 0;
    StringKonstanten::Estartupfertig = false;
    EXPECT_NE(events.ApplicationGetDockTileMenu(), nullptr);   // the menu needs no start-up
    EXPECT_FALSE(events.ProcessCommand(code("FIN1")));
    EXPECT_TRUE(app.take().isEmpty());
}

// The handlers have different conditions. Activation needs a finished start-up and no
// presentation, switching and launching need just the start-up, and deactivation closes the icon
// family in either case.
TEST_F(MyCarbonEventsGlobalTest, ActivationAndFrontSwitches)
{
    const struct {
        const char* name;
        bool startup;
        int ezuS;
        // A pointer to the member function, so that one table can cover four handlers with the
        // same checks.
        void (MyCarbonEventsGlobal::*handler)();
        QStringList calls;
    } cases[] = {
        {"activated", true, 0, &MyCarbonEventsGlobal::ApplicationActived, {"M_Frontcheck", "Mzoomin"}},
        {"activated in a presentation", true, 1, &MyCarbonEventsGlobal::ApplicationActived, {}},
        {"activated during start-up", false, 0, &MyCarbonEventsGlobal::ApplicationActived, {}},
        {"deactivated", true, 0, &MyCarbonEventsGlobal::ApplicationDeactived, {"IconFamilyClose"}},
        {"deactivated during start-up", false, 1, &MyCarbonEventsGlobal::ApplicationDeactived, {"IconFamilyClose"}},
        {"switched", true, 1, &MyCarbonEventsGlobal::ApplicationSwitched, {"XXcheckFrontApp"}},
        {"switched during start-up", false, 0, &MyCarbonEventsGlobal::ApplicationSwitched, {}},
        {"launched", true, 0, &MyCarbonEventsGlobal::ApplicationLaunched, {"XXcheckFrontApp"}},
        {"launched during start-up", false, 0, &MyCarbonEventsGlobal::ApplicationLaunched, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StringKonstanten::Estartupfertig = c.startup;
        app.presentation = c.ezuS;
        (events.*c.handler)();
        EXPECT_EQ(app.take(), c.calls);
    }
}

TEST_F(MyCarbonEventsGlobalTest, ListeningConnectsHotKeysAndTheFrontApplication)
{
    FakeHotKeys hotKeys;
    // The fake is installed before Listen, so the presses come from the test and not from the
    // keyboard.
    HotKeys::install(&hotKeys);
    FakeFrontApplication front;
    // Slot 1 must hold a key object before a shortcut is activated for id 1.
    Masse::EcarbonHotkey[1] = std::make_shared<GlobalHotKey>(&hotKeys);
    events.Listen();

    // 122 is the code of F1 and 1 the id that comes back with the press; 0 means success.
    ASSERT_EQ(TembryShortcuts().activateShortCut(QStringLiteral("122"), 1, true), 0);
    ASSERT_TRUE(hotKeys.press(122, 1));
    ASSERT_TRUE(hotKeys.release(122, 1));
    // The recorder starts zoomed in, so the first press zooms out and the second one below zooms
    // in. The release adds nothing.
    EXPECT_EQ(app.take(), QStringList{"Mzoomout"});
    ASSERT_TRUE(hotKeys.press(122, 1));
    EXPECT_EQ(app.take(), QStringList{"Mzoomin"});

    front.bringToFront(QStringLiteral("MACS"), 42);
    front.bringToFront(QStringLiteral("MACS"), 42);    // no change, no switch
    front.launch();
    // Three actions but two calls: the first switch and the launch count, while bringing the same
    // application to the front again is dropped.
    EXPECT_EQ(app.take(), (QStringList{"XXcheckFrontApp", "XXcheckFrontApp"}));
    EXPECT_EQ(front.ownCreatorCode(), QStringLiteral("Pnd+"));

    // The fake is a local object, so the global slots and the installed pointer have to let go of
    // it before it is destroyed.
    Masse::EcarbonHotkey = {};
    HotKeys::install(nullptr);
}

TEST_F(MyCarbonEventsGlobalTest, EscapeEndsAPresentation)
{
    const struct {
        const char* name;
        int ezuS;
        int keyCode;
        QStringList calls;
    } cases[] = {
        {"Escape in a presentation", 1, 53, {"endPresentation(true)"}},
        {"Escape without one", 0, 53, {}},
        {"another key in a presentation", 1, 49, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        app.presentation = c.ezuS;
        // The answer is false even when Escape ends the presentation, so the key still goes on to
        // the widget it was meant for.
        EXPECT_FALSE(events.KeyboardRawKeyDown(c.keyCode));
        EXPECT_EQ(app.take(), c.calls);
    }

    // Typed into a window of the program, once per press, and the field still gets the key.
    events.Listen();
    app.presentation = 1;
    QLineEdit field;
    field.show();
    field.activateWindow();
    field.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    QTest::keyClick(&field, Qt::Key_Escape);
    // One entry is the proof that a press is handled once, although the event may pass through
    // more than one object on its way.
    EXPECT_EQ(app.take(), QStringList{"endPresentation(true)"});
    QTest::keyClicks(&field, QStringLiteral("ab"));
    EXPECT_EQ(field.text(), QStringLiteral("ab"));
    EXPECT_TRUE(app.take().isEmpty());
}

TEST_F(MyCarbonEventsGlobalTest, TrayMenuOffersTheDockCommandsAndTheMenusOfTheBar)
{
    QMenuBar bar;
    QMenu* file = bar.addMenu(QStringLiteral("File"));
    QAction* quit = file->addAction(QStringLiteral("Quit"));
    QMenu* help = bar.addMenu(QStringLiteral("Help"));
    // The tray takes the menus from this registered bar, so it has to be set before the filling.
    ApplicationMenuBar::set(&bar);
    QMenu tray;
    events.fillTrayMenu(tray);
    const QList<QAction*> items = tray.actions();
    // Four Dock entries, a separator and the two menus of the bar make seven.
    ASSERT_EQ(items.size(), 7);
    EXPECT_EQ(items[0]->text(), QStringLiteral("Get Selection"));
    EXPECT_TRUE(items[4]->isSeparator());
    // The same menu object as in the bar, not a copy, so its actions are shared with the tray.
    EXPECT_EQ(items[5]->menu(), file);
    EXPECT_EQ(items[6]->menu(), help);
    EXPECT_TRUE(items[5]->menu()->actions().contains(quit));

    // While a dialog holds the lock the tray offers nothing, as the Dock menu does.
    globalrunning::EdialogLock = 1;
    // Filled again on the same menu: the seven old entries must go although nothing new is added,
    // or they could still be chosen under the lock.
    events.fillTrayMenu(tray);
    EXPECT_TRUE(tray.actions().isEmpty());
    EXPECT_EQ(app.take(), QStringList{"beep"});
    // The bar is a local object, so the registration must end before it is destroyed.
    ApplicationMenuBar::set(nullptr);
}
