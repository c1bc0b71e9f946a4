/*
 * Drives the inspector's main window as it follows the file manager's selection. A message goes
 * into the shared SelectionMailbox, a timer tick or a direct fetch moves it into the window's item
 * set, and a request held in ItemDisplay::changeTimer then carries the result code to the display.
 * Timer periods are checked by moving m_clock by hand. The settings, the mailbox, the pending
 * request and the enabler lists are shared state, so the fixture and many of the cases put them
 * into a known condition first. What the window needs while it is built, such as the row of
 * command buttons, must be in place before window() is called.
 */
#include "inspector/list.h"

#include "controls/HCMenu.h"
#include "formats/ResultCodes.h"
#include "foundation/ApplicationFolder.h"
#include "filesystem/SelectionMailbox.h"
#include "foundation/globalrunning.h"
#include "inspector/CommandButton.h"
#include "inspector/ControlTimer.h"
#include "inspector/History.h"
#include "inspector/InspectorShell.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/MainWindowControls.h"
#include "inspector/XXEnabler.h"
#include "inspector/XXWurst.h"
#include "inspector/XXarrayMenu.h"
#include "inspector/XZelmoArray.h"
#include "inspector/support/MainWindowFixture.h"
#include "desktop/FakeFrontApplication.h"
#include "platform/FakeTimerClock.h"
#include "desktop/FakeWindowLevels.h"
#include "desktop/MenuChooser.h"
#include "desktop/WindowLevels.h"
#include "settings/Masse.h"
#include "settings/SettingsModel.h"
#include "settings/StringKonstanten.h"
#include "settings/ZelmoGlobals.h"
#include "support/Fixtures.h"
#include "support/TempHome.h"
#include "windows/WindowModul.h"
#include "inspector/support/RecordingInspectorShell.h"
#include "windows/WindowShell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

#include <sys/stat.h>

namespace {

// Stands in for a command button of the row: records what the window tells it.
class FakeCommandButton : public QWidget, public CommandButton {
public:
    using QWidget::QWidget;
    // Keeps the text and the number of calls apart, so a test can tell a counter shown again with
    // the same text from one that was not shown at all.
    void XXshowcount(const QString& text) override
    {
        shown = text;
        ++shows;
    }
    // Only counts and paints nothing. Tests compare the count before and after a single call,
    // because earlier steps may already have raised it.
    void redraw() override { ++redraws; }

    QString shown;
    int shows = 0;
    int redraws = 0;
};

// Makes the command buttons as stand-ins, every other later class left unbuilt.
class CommandRow : public MainWindowControls {
public:
    QWidget* make(const QString& className, int index, QWidget* parent) override
    {
        Q_UNUSED(index)
        if (className == QLatin1String("CButton"))
            return new FakeCommandButton(parent);
        return nullptr;
    }
};

// The shell, also recording what the header menu asks of it.
class HeaderShell : public RecordingInspectorShell {
public:
    // Writes both flags into the entry, for example "MposAll(true,true)", so that a test compares
    // the call and its arguments as one string.
    void MposAll(bool relayout, bool redraw) override
    {
        const auto yes = [](bool b) { return b ? QStringLiteral("true") : QStringLiteral("false"); };
        calls << QStringLiteral("MposAll(") + yes(relayout) + QLatin1Char(',') + yes(redraw) + QLatin1Char(')');
    }
    // Records the request without loading anything; the tests that need real enablers call
    // XXEnabler::XXELoadEnabler() themselves.
    void XXELoadEnabler() override { calls << QStringLiteral("XXELoadEnabler"); }
};

// The main window made and opened on a clock the test moves, with the shell recorded, an
// empty mailbox and the file manager followed.
class FollowingTest : public MainWindowTest {
protected:
    // The settings are statics and would otherwise carry over from the test before. The period of
    // 500 is the starting value that the timer tests expect.
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Masse::EuseSmoothResize = false;
        Masse::EAutoplay = 0;
        ZelmoGlobals::XXgroupinfo = false;
        ZelmoGlobals::XXEAutoscanPeriod = 500;
        // Must come before a test calls window(), since the window takes its command buttons from
        // the row installed at that time.
        MainWindowControls::install(&m_row);
    }

    // Undoes the shared state that the enabler tests leave behind, the application folder and the
    // loaded enablers, before the base class ends its own part.
    void TearDown() override
    {
        ApplicationFolder::setPathForTesting(QString());
        XXEnabler::XXECreators.reset();
        XXEnabler::XXEf.clear();
        XXEnabler::XXEDisabledEnablers.clear();
        // m_row is a member of this fixture, so the installed pointer has to go before the fixture
        // is destroyed.
        MainWindowControls::install(nullptr);
        MainWindowTest::TearDown();
    }

    // The window with an empty set and the group flag off. The type is written "class list"
    // because the function list() has the same name and would hide it.
    class list* window()
    {
        class list* w = list();
        w->myXZelmoArr()->null();
        w->myXZelmoArr()->setGroupinfo(false);
        return w;
    }

    // Makes a file holding its own name, but only if it is missing. Asking twice for "a.txt" gives
    // the same path and leaves the file untouched.
    FolderItem file(const QString& name)
    {
        const QString path = workPath(name);
        if (!QFile::exists(path)) {
            EXPECT_TRUE(Fixtures::writeFile(path, name.toUtf8()));
        }
        return FolderItem::fromPath(path);
    }

    QList<FolderItem> files(int count)
    {
        QList<FolderItem> items;
        // The number is padded to two digits, so 12 items run from item00.txt to item11.txt and
        // the order by name is the order by index.
        for (int i = 0; i < count; ++i)
            items << file(QStringLiteral("item%1.txt").arg(i, 2, 10, QLatin1Char('0')));
        return items;
    }

    // The names in the order of the set, so a comparison checks the order as well as the content.
    static QStringList names(const XZelmoArray& set)
    {
        QStringList result;
        for (const FolderItem& item : set.arr())
            result << item.Name();
        return result;
    }

    // The code carried by the pending display request. Without a request it gives 1, which differs
    // from the 0 and 2 that the callers expect, so a missing request cannot pass for one of those.
    static int pendingCode()
    {
        return ItemDisplay::changeTimer ? ItemDisplay::changeTimer->request().getSelectionErr : 1;
    }

    HeaderShell m_shell;
    CommandRow m_row;
};

// Each case puts one obstacle in the way, ticks once and takes the obstacle away again. The
// message is received once, before the loop, so the last case also shows that the three refused
// ticks did not use it up.
TEST_F(FollowingTest, ATickFetchesOnlyWithoutDialogPendingDisplayOrMouseButton)
{
    class list* w = window();
    SelectionMailbox::shared().receive({file(QStringLiteral("a.txt")).path()}, {}, {});
    QWidget elsewhere;
    elsewhere.resize(50, 50);
    elsewhere.show();
    // The window has to be on screen before it gets the simulated mouse press.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&elsewhere));

    const struct {
        const char* name;
        std::function<void()> before;
        std::function<void()> after;
        bool fetches;
    } cases[] = {
        {"a dialog is open", [] { globalrunning::EdialogLock = 1; }, [] { globalrunning::EdialogLock = 0; }, false},
        {"a display is pending",
         [] { ItemDisplay::MShowItemmmmmmmmmmm(true, false, false, false, false, false); },
         [] { ItemDisplay::changeTimer.reset(); }, false},
        {"the mouse button is down", [&] { QTest::mousePress(&elsewhere, Qt::LeftButton, {}, QPoint(5, 5)); },
         [&] { QTest::mouseRelease(&elsewhere, Qt::LeftButton, {}, QPoint(5, 5)); }, false},
        {"nothing in the way", [] {}, [] {}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w->myXZelmoArr()->null();
        c.before();
        // Makes sure the simulated press shows in the application's global button state; without
        // that the case would test a tick with nothing in the way.
        if (QString::fromLatin1(c.name).contains(QLatin1String("mouse"))) {
            ASSERT_NE(QGuiApplication::mouseButtons(), Qt::NoButton);
        }
        w->XXautoscantimer_Action();
        EXPECT_EQ(w->myXZelmoArr()->count(), c.fetches ? 1 : 0);
        c.after();
    }
}

// The toggle moves three things together: the setting, the face of the header button and the mode
// of the timer. A period chosen in the menu must reach the timer while it runs, without switching
// following off and on.
TEST_F(FollowingTest, TheSelectionTimerRunsAtThePeriodAndTheMenuChangesItAtOnce)
{
    class list* w = window();
    const FolderItem a = file(QStringLiteral("a.txt"));
    w->XXSwitchAutoScan();
    ASSERT_TRUE(ZelmoGlobals::XXAutoScan);
    EXPECT_TRUE(w->wdragTopB1()->value());
    EXPECT_EQ(w->XXautoscantimer()->mode(), Timer::ModeMultiple);
    EXPECT_EQ(w->XXautoscantimer()->period(), 500);

    // The "0.2 sec" entry holds 250 ms.
    HCMenu menu;
    menu.AddItem(QStringLiteral("0.2 sec"));
    menu.x().setUserData(250);
    menu.setSelectedItem(0);
    EXPECT_FALSE(w->wdragTopPop_menuresult(&menu));
    EXPECT_EQ(ZelmoGlobals::XXEAutoscanPeriod, 250);
    EXPECT_EQ(w->XXautoscantimer()->period(), 250);
    EXPECT_EQ(w->XXautoscantimer()->mode(), Timer::ModeMultiple);

    SelectionMailbox::shared().receive({a.path()}, {}, {});
    // One millisecond short of the new period brings nothing, and the next one makes 250 and
    // brings the fetch. With the old period of 500 the set would still be empty.
    m_clock.advance(249);
    EXPECT_EQ(w->myXZelmoArr()->count(), 0);
    m_clock.advance(1);
    EXPECT_EQ(names(*w->myXZelmoArr()), QStringList{QStringLiteral("a.txt")});

    // The same call switches off again, as it flips the current state.
    w->XXSwitchAutoScan();
    EXPECT_FALSE(ZelmoGlobals::XXAutoScan);
    EXPECT_FALSE(w->wdragTopB1()->value());
    EXPECT_EQ(w->XXautoscantimer()->mode(), Timer::ModeOff);
}

// The preferences window writes the period and the transparency and tells the window nothing:
// the window follows them itself.
TEST_F(FollowingTest, TheWindowFollowsThePeriodAndTransparencyWrittenElsewhere)
{
    class list* w = window();
    Masse::ETranslist = 0;
    w->XXSwitchAutoScan();
    ASSERT_EQ(w->XXautoscantimer()->period(), 500);
    SettingsModel& settings = SettingsModel::shared();
    // Written through the settings model, since that is how a change made elsewhere reaches the
    // window. The timer is expected to have the new period as soon as write() returns.
    settings.write(ZelmoGlobals::Stored::XXEAutoscanPeriod, 3000);
    EXPECT_EQ(w->XXautoscantimer()->period(), 3000);
    EXPECT_EQ(w->XXautoscantimer()->mode(), Timer::ModeMultiple);
    // 30 percent transparent means an opacity of 1 - 0.30 = 0.7. One step of an 8-bit value is
    // about 0.004, so the tolerance of 0.01 covers the rounding.
    settings.write(Masse::Stored::ETranslist, 30);
    EXPECT_NEAR(w->windowOpacity(), 0.7, 0.01);   // kept in 8 bits
    w->XXSwitchAutoScan();
    // The setting is static, so it is put back for the tests that follow.
    Masse::ETranslist = 0;
}

// The timer's period is the stored one but at least 100 ms: 0, -500 and 99 all give 100, while 100
// and 250 pass unchanged. Only the timer is limited; the stored number stays as chosen.
TEST_F(FollowingTest, TheTimerNeverRunsFasterThanItsFloorWhateverPeriodIsStored)
{
    class list* w = window();
    w->XXSwitchAutoScan();
    ASSERT_EQ(w->XXautoscantimer()->mode(), Timer::ModeMultiple);
    const struct {
        int stored;
        int timer;
    } cases[] = {{0, 100}, {-500, 100}, {99, 100}, {100, 100}, {250, 250}, {5000, 5000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Assigned directly and not through the settings model, so the window has to be told by
        // the call that follows.
        ZelmoGlobals::XXEAutoscanPeriod = c.stored;
        w->XXsetAutoscanTimerPeriod();
        EXPECT_EQ(w->XXautoscantimer()->period(), c.timer);
        EXPECT_EQ(w->XXautoscantimer()->mode(), Timer::ModeMultiple) << "a new period keeps the timer running";
        // Starting the timer is a second way to set its period, and it has to respect the same
        // floor.
        w->XXsetAutoscanTimer(true);
        EXPECT_EQ(w->XXautoscantimer()->period(), c.timer);
        EXPECT_EQ(ZelmoGlobals::XXEAutoscanPeriod, c.stored) << "the stored choice is kept";
    }

    // A period of 0 stored: the selection is fetched a floor's length later, not at once.
    ZelmoGlobals::XXEAutoscanPeriod = 0;
    w->XXsetAutoscanTimerPeriod();
    const FolderItem a = file(QStringLiteral("a.txt"));
    SelectionMailbox::shared().receive({a.path()}, {}, {});
    // With the floor in force the tick falls at 100 ms: nothing after 99, the item after one more.
    m_clock.advance(99);
    EXPECT_EQ(w->myXZelmoArr()->count(), 0);
    m_clock.advance(1);
    EXPECT_EQ(names(*w->myXZelmoArr()), QStringList{QStringLiteral("a.txt")});
}

// Stops once with following on and once with it off. A stop that returned early when following is
// already off would leave the header buttons with the wrong faces in the second round.
TEST_F(FollowingTest, StoppingRefreshesTheHeaderEvenWhenFollowingWasOff)
{
    class list* w = window();
    for (const bool following : {true, false}) {
        SCOPED_TRACE(following ? "following" : "not following");
        ZelmoGlobals::XXAutoScan = following;
        w->XXsetAutoscanTimer(following);
        // Faces out of line with the state: the refresh brings them back.
        w->wdragTopB1()->setOn(!following);
        // The second button shows the group flag of the set, which window() left off, so the
        // refresh has to bring it back to false.
        w->WdragTopB2()->setOn(true);
        w->XXStopAutoscan();
        EXPECT_FALSE(ZelmoGlobals::XXAutoScan);
        EXPECT_EQ(w->XXautoscantimer()->mode(), Timer::ModeOff);
        EXPECT_FALSE(w->wdragTopB1()->value());
        EXPECT_FALSE(w->WdragTopB2()->value());
    }
}

TEST_F(FollowingTest, ExplicitNavigationStopsTheRunningTimer)
{
    class list* w = window();
    w->XXSwitchAutoScan();
    ASSERT_EQ(w->XXautoscantimer()->mode(), Timer::ModeMultiple);
    // What the history and templates call: the setting goes, and with it the timer.
    {
        class Shell : public RecordingInspectorShell {
        public:
            // Passes the request on to the real window, so the call made by ItemDisplay reaches
            // the running timer and is not merely recorded.
            void XXStopAutoscan() override { existingList()->XXStopAutoscan(); }
        } shell;
        ItemDisplay::stopSelectionFollowing();
    }
    // The local shell ended with the block above, so the fixture's shell is put back in both roles
    // before anything else calls on one.
    WindowShell::install(&m_shell);
    InspectorShell::install(&m_shell);
    EXPECT_FALSE(ZelmoGlobals::XXAutoScan);
    EXPECT_EQ(w->XXautoscantimer()->mode(), Timer::ModeOff);
}

// The timed fetch is a single shot after 100 ms. While following is on it is not even started,
// since the next tick brings the selection anyway.
TEST_F(FollowingTest, ATimedFetchWaitsWhileFollowingIsOnAndComesOnceOtherwise)
{
    class list* w = window();
    SelectionMailbox::shared().receive({file(QStringLiteral("a.txt")).path()}, {}, {});
    ZelmoGlobals::XXAutoScan = true;
    w->XXgetTimedFinderselection();
    EXPECT_EQ(w->XXgetfinderseltimer()->mode(), Timer::ModeOff);
    // Only the setting was switched on, not the following timer, so nothing else can fetch during
    // this second.
    m_clock.advance(1000);
    EXPECT_EQ(w->myXZelmoArr()->count(), 0);

    ZelmoGlobals::XXAutoScan = false;
    w->XXgetTimedFinderselection();
    // The shot comes at exactly 100 ms, nothing at 99, and the timer is off again afterwards.
    m_clock.advance(99);
    EXPECT_EQ(w->myXZelmoArr()->count(), 0);
    m_clock.advance(1);
    EXPECT_EQ(w->myXZelmoArr()->count(), 1);
    EXPECT_EQ(w->XXgetfinderseltimer()->mode(), Timer::ModeOff);
}

// A message replaces the set and sets the code. Selected items give 0. With nothing selected the
// code is 2, and the folder of the window, if there is one, becomes the only item.
TEST_F(FollowingTest, TheFetchTakesTheFileManagersWordWithItsCode)
{
    class list* w = window();
    const FolderItem a = file(QStringLiteral("a.txt"));
    const FolderItem b = file(QStringLiteral("b.txt"));
    const QString shown = workPath(QStringLiteral("shown"));
    ASSERT_TRUE(QDir().mkpath(shown));
    const QString desktop = FolderItem::DesktopFolder().path();
    ASSERT_TRUE(QDir().mkpath(desktop));

    // The paths are sent as a, b; the reversed name order of the first case turns them into b, a.
    // An empty folder stands for no window.
    const struct {
        const char* name;
        QStringList selected;
        QString sortOrder;
        QString folder;
        QStringList expected;
        int code;
    } cases[] = {
        {"in the window's order", {a.path(), b.path()}, "name column-reversed", {}, {"b.txt", "a.txt"}, 0},
        {"one item", {a.path()}, {}, {}, {"a.txt"}, 0},
        {"nothing selected in a window", {}, {}, shown, {"shown"}, 2},
        {"nothing selected, no window", {}, {}, {}, {}, 2},
        {"nothing selected in a window of the desktop", {}, {}, desktop, {"Desktop"}, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a different item, so an empty result proves that the set was cleared and not
        // just left alone.
        w->myXZelmoArr()->fill({file(QStringLiteral("before.txt"))});
        // Drops the request of the case before, so the code read below comes from this fetch.
        ItemDisplay::changeTimer.reset();
        SelectionMailbox::shared().receive(c.selected, c.sortOrder, c.folder);
        w->XXGetFinderSelection();
        EXPECT_EQ(names(*w->myXZelmoArr()), c.expected);
        EXPECT_EQ(pendingCode(), c.code);
        // After each fetch the window's own set must also be the one registered in the shared
        // ItemSet.
        EXPECT_EQ(ItemSet::shared().rules(), w->myXZelmoArr());
    }
}

// Each message of the file manager is followed once. A set changed since (a drop, the history)
// stays at the next ticks, and a tick with no new message looks at no item: the set is not
// compared, no display is asked for. A new message is followed again, the same items too.
TEST_F(FollowingTest, EachFileManagerMessageIsFollowedOnce)
{
    class list* w = window();
    const FolderItem a = file(QStringLiteral("a.txt"));
    const QList<FolderItem> dropped = files(3);
    // Only the setting is switched on; the ticks are made by hand, which keeps the clock out of
    // this test.
    ZelmoGlobals::XXAutoScan = true;

    SelectionMailbox::shared().receive({a.path()}, {}, {});
    w->XXautoscantimer_Action();
    EXPECT_EQ(names(*w->myXZelmoArr()), QStringList{QStringLiteral("a.txt")});
    EXPECT_TRUE(ItemDisplay::requestPending());

    const struct {
        const char* name;
        QList<FolderItem> set;
    } cases[] = {
        {"the message's own items", {a}},
        {"a drop made since", dropped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w->myXZelmoArr()->fill(c.set);
        // Cleared after the set is filled, so a request found pending below can only come from one
        // of the ticks.
        ItemDisplay::changeTimer.reset();
        const QStringList held = names(*w->myXZelmoArr());
        // Attached after the fill, so it counts only the changes that the ticks make.
        QSignalSpy changes(&w->myXZelmoArr()->model(), &ItemSet::setChanged);
        for (int tick = 0; tick < 3; ++tick) {
            w->XXautoscantimer_Action();
            EXPECT_FALSE(ItemDisplay::requestPending());
        }
        EXPECT_EQ(changes.count(), 0);
        EXPECT_EQ(names(*w->myXZelmoArr()), held);
    }

    // The same path as the first message. It counts as news because it was received again, and it
    // replaces the dropped items.
    SelectionMailbox::shared().receive({a.path()}, {}, {});
    w->XXautoscantimer_Action();
    EXPECT_EQ(names(*w->myXZelmoArr()), QStringList{QStringLiteral("a.txt")});
    EXPECT_TRUE(ItemDisplay::requestPending());
}

// Nothing selected and no window of the file manager: no selection, whether or not the home
// folder has a Desktop folder (without one, the home folder stands in as the location). Nothing
// is shown, so nothing goes into the history.
TEST_F(FollowingTest, NothingSelectedWithoutAWindowIsNoSelectionWithOrWithoutADesktopFolder)
{
    class list* w = window();
    History history;
    // The history is a local object, so it is uninstalled at the end of the test, before it is
    // destroyed.
    History::install(&history);
    const QString desktop = FolderItem::DesktopFolder().path();
    // The order matters: the first round makes the Desktop folder and the second one removes it.
    for (const bool hasDesktop : {true, false}) {
        SCOPED_TRACE(hasDesktop ? "with a Desktop folder" : "without one");
        if (hasDesktop) {
            ASSERT_TRUE(QDir().mkpath(desktop));
        } else {
            ASSERT_TRUE(QDir(desktop).removeRecursively());
        }
        w->myXZelmoArr()->fill({file(QStringLiteral("before.txt"))});
        ItemDisplay::changeTimer.reset();
        SelectionMailbox::shared().receive({}, {}, {});
        w->XXGetFinderSelection();
        EXPECT_EQ(names(*w->myXZelmoArr()), QStringList());
        EXPECT_EQ(pendingCode(), 2);
        // Lets the pending display run, because a look at the history before that would find it
        // empty in any case.
        m_clock.advance(ItemDisplay::kRequestPeriod);
        EXPECT_TRUE(history.EHistory0().isEmpty());
    }
    History::install(nullptr);
}

// A fetch from the mailbox must not process events. The queued call can only run when events are
// processed, so the flag staying false shows that the fetch did not do so.
TEST_F(FollowingTest, AFetchRunsNoWaitingWorkBeforeItEnds)
{
    class list* w = window();
    const QList<FolderItem> items = files(12);
    QStringList paths;
    for (const FolderItem& item : items)
        paths << item.path();
    SelectionMailbox::shared().receive(paths, {}, {});
    // A timer or a closed window queued meanwhile must not run inside the fetch.
    bool ran = false;
    // Declared after the flag and so destroyed before it. The undelivered call goes with this
    // object and never writes to a flag that is gone.
    QObject context;
    QMetaObject::invokeMethod(&context, [&ran] { ran = true; }, Qt::QueuedConnection);
    w->XXGetFinderSelection();
    EXPECT_FALSE(ran);
    EXPECT_EQ(w->myXZelmoArr()->count(), 12);
}

// When an enabler gives no items, the set and its current position stay, and only the code goes on
// to the display. The first case gets its answer from the script, the second finds no enabler for
// its creator.
TEST_F(FollowingTest, AFailedEnablerFetchKeepsTheSetAndTellsTheCode)
{
    FakeFrontApplication front;
    front.setOwnCreatorCode(QStringLiteral("Pnd+"));
    class list* w = window();
    const QString enablers = workPath(QStringLiteral("app/Enabler"));
    ASSERT_TRUE(QDir().mkpath(enablers));
    // Sets the mode explicitly, so it does not depend on the umask under which the folder was
    // made.
    ASSERT_EQ(::chmod(QFile::encodeName(enablers).constData(), 0755), 0);
    const QString script = enablers + QStringLiteral("/Viewer Enabler");
    const QString told = workPath(QStringLiteral("told"));
    // The script writes its first two arguments to a file, then prints its answer. The type line
    // ties it to the creator "VIEW" used below.
    ASSERT_TRUE(Fixtures::writeFile(script, ("#!/bin/sh\n# Enabler-Type: VIEW\necho \"$1 $2\" > '" + told
                                             + "'\necho -900008\n").toUtf8()));
    ASSERT_EQ(::chmod(QFile::encodeName(script).constData(), 0755), 0);
    ApplicationFolder::setPathForTesting(workPath(QStringLiteral("app")));
    // Comes after the folder is set and the script is executable, because loading looks for
    // enablers in the application folder.
    XXEnabler::XXELoadEnabler();
    // The viewer came to the front, then this program: the viewer is still the one followed.
    front.bringToFront(QStringLiteral("VIEW"), 4711, QStringLiteral("viewer"));
    front.bringToFront(QStringLiteral("Pnd+"), QCoreApplication::applicationPid(), QStringLiteral("pendrimory"));

    const struct {
        const char* name;
        const char* creator;
        int code;
        const char* text;
    } cases[] = {
        {"the application has no selection", "VIEW", ResultCodes::kEnablerNoSelection, "No selection"},
        {"no enabler serves it", "ABCD", ResultCodes::kEnablerNone, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w->myXZelmoArr()->fill({file(QStringLiteral("a.txt")), file(QStringLiteral("b.txt"))});
        // The second item is made current, so a set filled again or reset to its first item would
        // be noticed.
        w->myXZelmoArr()->setcurrTo(1);
        ZelmoGlobals::XXCurrCreator = QLatin1String(c.creator);
        w->XXGetFinderSelection();
        EXPECT_EQ(names(*w->myXZelmoArr()), (QStringList{"a.txt", "b.txt"}));
        EXPECT_EQ(w->myXZelmoArr()->curri(), 1);
        EXPECT_EQ(pendingCode(), c.code);
        // The display hands the code on, though the item shown stays the same.
        m_clock.advance(ItemDisplay::kRequestPeriod);
        EXPECT_EQ(w->myXZelmoArr()->model().selectionError(), c.code);
        EXPECT_EQ(ItemDisplay::selectionErrorText(), QLatin1String(c.text));
    }
    // The script was given the name and process number of the viewer, not those of this program,
    // although this program came to the front last.
    EXPECT_EQ(Fixtures::readFile(told), QByteArray("viewer 4711\n"));
}

// The window is deleted while its own method is still waiting for the script. The fetch must
// notice this when the answer arrives and touch neither the window nor the display.
TEST_F(FollowingTest, AWindowClosedWhileAnEnablerAnswersTakesNothingFromIt)
{
    class list* w = window();
    const QString enablers = workPath(QStringLiteral("app/Enabler"));
    ASSERT_TRUE(QDir().mkpath(enablers));
    const FolderItem a = file(QStringLiteral("a.txt"));
    const QString script = enablers + QStringLiteral("/Viewer Enabler");
    // The script answers after half a second with an existing file, so there is a usable result
    // that could wrongly be taken over.
    ASSERT_TRUE(Fixtures::writeFile(script, ("#!/bin/sh\n# Enabler-Type: VIEW\nsleep 0.5\necho '" + a.path()
                                             + "'\n").toUtf8()));
    ASSERT_EQ(::chmod(QFile::encodeName(script).constData(), 0755), 0);
    ApplicationFolder::setPathForTesting(workPath(QStringLiteral("app")));
    XXEnabler::XXELoadEnabler();
    ZelmoGlobals::XXCurrCreator = QStringLiteral("VIEW");
    ZelmoGlobals::XXcurrAppName = QStringLiteral("viewer");
    w->myXZelmoArr()->fill({file(QStringLiteral("b.txt"))});

    // Real time, not m_clock: the deletion at 50 ms falls well inside the 500 ms that the script
    // sleeps. It can only happen because the wait for an enabler processes events, unlike a fetch
    // from the mailbox.
    QTimer::singleShot(50, w, [w] { delete w; });
    // From here on w points to a deleted window, so the checks below go through existingList() and
    // ItemDisplay only.
    w->XXGetFinderSelection();
    EXPECT_EQ(existingList(), nullptr) << "closed while the enabler ran";
    EXPECT_FALSE(ItemDisplay::requestPending());
}

// Every code's text is the enablers' table; here the code travels from the request to the set.
TEST_F(FollowingTest, TheNameFieldFindsTheTextOfEachFetchCode)
{
    class list* w = window();
    const struct {
        int code;
        const char* text;
    } cases[] = {
        {0, ""},
        {2, ""},
        {ResultCodes::kFileManagerTimeout, "Timeout: application is busy"},
        {ResultCodes::kEnablerNoSelection, "No selection"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // The last argument is the code. It stays in the request until the request period has
        // passed, and only then reaches the set.
        ItemDisplay::MShowItemmmmmmmmmmm(true, false, false, false, false, false, c.code);
        m_clock.advance(ItemDisplay::kRequestPeriod);
        EXPECT_EQ(w->myXZelmoArr()->model().selectionError(), c.code);
        EXPECT_EQ(ItemDisplay::selectionErrorText(), QLatin1String(c.text));
    }
}

// A step either moves and asks for a display, or beeps and does neither. The flags for last and
// first win over the direction: "to the last on it" has direction -1, yet stays at 2 and beeps. In
// a group display every step beeps. The empty set is the odd one: nothing moves, there is no beep,
// and a display is still requested.
TEST_F(FollowingTest, SteppingMovesWithoutWrappingAndBeepsWhereItCannot)
{
    class list* w = window();
    const QList<FolderItem> three = files(3);
    const struct {
        const char* name;
        int items;
        bool group;
        int from;
        bool last;
        bool first;
        int direction;
        int to;
        bool beeps;
    } cases[] = {
        {"next", 3, false, 0, false, false, 1, 1, false},
        {"next on the last item", 3, false, 2, false, false, 1, 2, true},
        {"previous", 3, false, 2, false, false, -1, 1, false},
        {"previous on the first item", 3, false, 0, false, false, -1, 0, true},
        {"any other direction goes back", 3, false, 1, false, false, 7, 0, false},
        {"to the last", 3, false, 0, true, false, 1, 2, false},
        {"to the last on it", 3, false, 2, true, false, -1, 2, true},
        {"to the first", 3, false, 2, false, true, 1, 0, false},
        {"to the first on it", 3, false, 0, false, true, 1, 0, true},
        {"group display", 3, true, 0, false, false, 1, 0, true},
        {"group display, to the last", 3, true, 0, true, false, 1, 0, true},
        {"an empty set", 0, false, -1, false, false, 1, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w->myXZelmoArr()->fill(three.mid(0, c.items));
        w->myXZelmoArr()->setGroupinfo(c.group);
        // Set after the fill, so the starting position is the one in the table; -1 stands for no
        // current item.
        w->myXZelmoArr()->setCurri(c.from);
        ItemDisplay::changeTimer.reset();
        m_shell.beeps = 0;
        w->XXNextItem(c.last, c.first, c.direction);
        EXPECT_EQ(w->myXZelmoArr()->curri(), c.to);
        EXPECT_EQ(m_shell.beeps, c.beeps ? 1 : 0);
        EXPECT_EQ(ItemDisplay::requestPending(), !c.beeps);
    }
}

// The counter finds its button by the command it carries, not by its place in the row. The text is
// the index plus one over the count, so index 2 of 12 gives "3/12", and an empty set with index -1
// gives "0/0". A group shows the count alone.
TEST_F(FollowingTest, TheCounterShowsThePositionOnTheChooseItemButton)
{
    class list* w = window();
    auto* other = dynamic_cast<FakeCommandButton*>(w->butt()[0]);
    auto* counter = dynamic_cast<FakeCommandButton*>(w->butt()[7]);
    ASSERT_NE(other, nullptr);
    ASSERT_NE(counter, nullptr);
    // Gives the eighth button the choose-item command; the first one stays without it and must
    // never be given a text.
    counter->Mzuordnung(CommandButton::kChooseItem);
    const QList<FolderItem> twelve = files(12);

    const struct {
        const char* name;
        int items;
        bool group;
        int current;
        const char* text;
        bool enabled;
    } cases[] = {
        {"third of twelve", 12, false, 2, "3/12", true},
        {"a group shows the count", 12, true, 2, "12", true},
        {"a group of one", 1, true, 0, "1", true},
        {"an empty set", 0, false, -1, "0/0", false},
        {"items again", 2, false, 1, "2/2", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        w->myXZelmoArr()->fill(twelve.mid(0, c.items));
        w->myXZelmoArr()->setGroupinfo(c.group);
        w->myXZelmoArr()->setCurri(c.current);
        // The enabled state carries over from case to case, so both values are read before the
        // call. The empty set disables the button and the next case enables it again, each with
        // one redraw.
        const int redraws = counter->redraws;
        const bool wasEnabled = counter->EEnabled();
        w->XXShowCounter();
        EXPECT_EQ(counter->shown, QLatin1String(c.text));
        EXPECT_EQ(counter->EEnabled(), c.enabled);
        // Redrawn again only when the enabled state changed.
        EXPECT_EQ(counter->redraws - redraws, wasEnabled != c.enabled ? 1 : 0);
        EXPECT_EQ(w->XXcounterButtid(), 7);
    }
    EXPECT_EQ(other->shows, 0);

    // No button carries the command: nothing changes anywhere.
    counter->Mzuordnung(12);
    // The button now carries another command, so its text must stay the "2/2" of the last case,
    // although the set holds twelve items.
    const int shows = counter->shows;
    w->myXZelmoArr()->fill(twelve);
    w->XXShowCounter();
    EXPECT_EQ(counter->shows, shows);
    EXPECT_EQ(counter->shown, QStringLiteral("2/2"));
    EXPECT_EQ(other->shows, 0);
}

TEST_F(FollowingTest, WithUnbuiltCommandButtonsTheCounterChangesNothing)
{
    // Taken out before the window is built, so the window gets no command buttons at all and the
    // counter has to cope with null entries.
    MainWindowControls::install(nullptr);
    class list* w = window();
    w->myXZelmoArr()->fill(files(2));
    w->XXShowCounter();
    // 0 is also a valid place in the row, so this value alone does not tell that a button was
    // found.
    EXPECT_EQ(w->XXcounterButtid(), 0);
    EXPECT_EQ(w->commandButton(0), nullptr);
}

// The flag belongs to the set, and the toggle leaves the stored default at the false given in
// SetUp. The items are still the same, so the request has to force a reload to show them in the
// new way.
TEST_F(FollowingTest, TheGroupToggleFlipsTheSetShowsItAgainAndLeavesTheSetting)
{
    class list* w = window();
    w->myXZelmoArr()->fill(files(3));
    w->XXsetGroupinfo();
    EXPECT_TRUE(w->myXZelmoArr()->groupinfo());
    EXPECT_TRUE(w->WdragTopB2()->value());
    EXPECT_FALSE(ZelmoGlobals::XXgroupinfo);
    ASSERT_TRUE(ItemDisplay::changeTimer);
    EXPECT_TRUE(ItemDisplay::changeTimer->request().forceReload);

    // The flag outlives a fetch that brings other items.
    SelectionMailbox::shared().receive({file(QStringLiteral("x.txt")).path(), file(QStringLiteral("y.txt")).path()},
                                       {}, {});
    w->XXGetFinderSelection();
    EXPECT_EQ(w->myXZelmoArr()->count(), 2);
    EXPECT_TRUE(w->myXZelmoArr()->groupinfo());
}

TEST_F(FollowingTest, TheHeaderButtonsOpenWithTheirIdsTipsAndState)
{
    // Set before the window exists, because the buttons take their first state from the settings.
    // list() is used here and not window(), which would switch the group flag off again.
    ZelmoGlobals::XXAutoScan = true;
    ZelmoGlobals::XXgroupinfo = true;
    class list* w = list();
    const struct {
        const char* name;
        XXWurst* button;
        int id;
        const char* tip;
        bool toggles;
        bool value;
    } cases[] = {
        {"following", w->wdragTopB1(), 1, "Get Selection Automatically", true, true},
        {"group", w->WdragTopB2(), 2, "Treat selection as group", true, true},
        {"fetch", w->WdragTopB3(), 3, "Get Selection", false, false},
        {"front", w->WdragTopB4(), 4, "Bring application to front", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.button, nullptr);
        EXPECT_EQ(c.button->id(), c.id);
        EXPECT_EQ(c.button->Balloonhelp(), QLatin1String(c.tip));
        EXPECT_EQ(c.button->toggles(), c.toggles);
        EXPECT_EQ(c.button->value(), c.value);
        EXPECT_EQ(c.button->ButtonType(), 51);
        EXPECT_EQ(c.button->ttTime(), 1000);
        EXPECT_NE(c.button->MaskIcon(), nullptr);
        // On their own beside the hidden bar.
        EXPECT_EQ(c.button->parentWidget(), w);
    }
    EXPECT_EQ(w->WdragTopB3()->balloonhelp1(), QStringLiteral("Refresh"));
    EXPECT_TRUE(w->WdragTopB3()->hasmodkey1());
    EXPECT_TRUE(w->wdragTopB1()->drawleftend());
}

// With Command the button only shows the present set again and leaves the waiting message in the
// mailbox; the plain click that follows still finds it. The request of the fetch replaces the
// forced one, so forceReload ends up false.
TEST_F(FollowingTest, TheFetchButtonFetchesAndWithCommandShowsTheSetAgain)
{
    class list* w = window();
    SelectionMailbox::shared().receive({file(QStringLiteral("a.txt")).path()}, {}, {});
    w->WdragTopB3()->events.actioncommand();
    EXPECT_EQ(w->myXZelmoArr()->count(), 0);
    ASSERT_TRUE(ItemDisplay::changeTimer);
    EXPECT_TRUE(ItemDisplay::changeTimer->request().forceReload);

    w->WdragTopB3()->events.action();
    EXPECT_EQ(w->myXZelmoArr()->count(), 1);
    ASSERT_TRUE(ItemDisplay::changeTimer);
    EXPECT_FALSE(ItemDisplay::changeTimer->request().forceReload);
}

TEST_F(FollowingTest, HeaderMenuChoicesChangeTheirSettings)
{
    class list* w = window();
    // Puts another entry first and selects the second, so the handler has to use the entry chosen
    // and not simply the first one.
    const auto choose = [w](const QString& text, int userInt = 0, const QString& userString = {}) {
        HCMenu menu;
        menu.AddItem(QStringLiteral("Other"));
        menu.AddItem(text);
        menu.x().setUserInt(userInt);
        menu.x().setUserString(userString);
        menu.setSelectedItem(1);
        EXPECT_FALSE(w->wdragTopPop_menuresult(&menu));
    };

    // An enabler chosen twice: off for following, then on again.
    const QString entry = QStringLiteral("ABCD\r");
    // Each creator in the list ends with a carriage return. Adding "ABCD\r" to "WXYZ\r" gives
    // "WXYZ\rABCD\r", and choosing it again removes just that part.
    ZelmoGlobals::XXNonAutoscanCreators = QStringLiteral("WXYZ\r");
    choose(QStringLiteral("Some Enabler"), 200000, entry);
    EXPECT_EQ(ZelmoGlobals::XXNonAutoscanCreators, QStringLiteral("WXYZ\rABCD\r"));
    choose(QStringLiteral("Some Enabler"), 200000, entry);
    EXPECT_EQ(ZelmoGlobals::XXNonAutoscanCreators, QStringLiteral("WXYZ\r"));
    EXPECT_EQ(m_shell.take(), (QStringList{"XXcheckFrontApp", "XXcheckFrontApp"}));

    // Each entry flips its setting and is then chosen a second time. The test compares with the
    // value found before, so it does not depend on the defaults and leaves the settings as they
    // were.
    const struct {
        const char* text;
        int userInt;
        std::function<bool()> state;
        QStringList calls;
    } cases[] = {
        {"Use Zoom Corner", 0, [] { return Masse::Ezoomcorner == 1; }, {}},
        {"Use Huge Header", 0, [] { return Masse::XXUseBigMainHead; }, {"MposAll(true,true)"}},
        {"Show In Selected Apps Only", 0, [] { return Masse::XXzoomonFinderhide; }, {"XXcheckFrontApp"}},
        {"Show Enabler Messages In Console", 200000, [] { return XXEnabler::XXEDebugmode; }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const bool before = c.state();
        choose(QLatin1String(c.text), c.userInt);
        EXPECT_NE(c.state(), before);
        EXPECT_EQ(m_shell.take(), c.calls);
        choose(QLatin1String(c.text), c.userInt);
        EXPECT_EQ(c.state(), before);
        // Discards the calls of the second choice, so the next case starts with an empty record.
        m_shell.take();
    }

    m_shell.visible = true;
    choose(QStringLiteral("Zoom Out"));
    choose(QStringLiteral("Reload Enabler"), 200000);
    EXPECT_EQ(m_shell.take(), (QStringList{"Mzoomout", "XXELoadEnabler"}));

    // Dismissed: nothing.
    EXPECT_FALSE(w->wdragTopPop_menuresult(nullptr));
    EXPECT_TRUE(m_shell.take().isEmpty());
}

// The cases build on each other. A front application that cannot be told, or this program itself,
// leaves the creator and name of the last one followed; a file manager replaces them like any
// other application.
TEST_F(FollowingTest, TheFrontApplicationIsFollowedWhenItCanBeTold)
{
    FakeFrontApplication front;
    front.setOwnCreatorCode(QStringLiteral("Pnd+"));
    class list* w = window();
    Q_UNUSED(w)
    const struct {
        const char* name;
        const char* code;
        qint64 pid;
        const char* appName;
        const char* creator;
        const char* followedName;
    } cases[] = {
        {"another application", "firefox", 77, "firefox-bin", "firefox", "firefox-bin"},
        {"cannot be told", "????", 0, "", "firefox", "firefox-bin"},
        {"this program", "Pnd+", 78, "pendrimory", "firefox", "firefox-bin"},
        {"a file manager", "MACS", 79, "nautilus", "MACS", "nautilus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        front.bringToFront(QLatin1String(c.code), c.pid, QLatin1String(c.appName));
        EXPECT_EQ(ZelmoGlobals::XXCurrCreator, QLatin1String(c.creator));
        EXPECT_EQ(ZelmoGlobals::XXcurrAppName, QLatin1String(c.followedName));
    }
}

TEST_F(FollowingTest, TheItemSetMenuListsTheItemsThatStillExist)
{
    class list* w = window();
    ASSERT_NE(w->XXarray(), nullptr);
    const QList<FolderItem> three = files(3);
    ScriptedMenuChooser chooser;
    // Puts the scripted chooser in place for this scope. Declared after the chooser, it is
    // destroyed first and so never outlasts it.
    MenuChooser::Installed installed(chooser);

    // The middle item was deleted: no entry, and the next entry still names its own index.
    w->myXZelmoArr()->fill(three);
    w->myXZelmoArr()->setCurri(0);
    // Deleted after the fill, so the set still has three items while the menu has two. files(3)
    // further down writes the file again.
    ASSERT_TRUE(QFile::remove(three[1].path()));
    chooser.answerWithPath({QStringLiteral("item02.txt")});
    EXPECT_FALSE(w->XXarray()->mousedown(0, 0));
    ASSERT_EQ(chooser.showings().size(), 1u);
    const auto& entries = chooser.showings().back().entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, QStringLiteral("item00.txt"));
    EXPECT_TRUE(entries[0].checked);
    EXPECT_TRUE(entries[0].hasIcon);
    EXPECT_FALSE(entries[1].checked);
    ASSERT_TRUE(w->XXarray()->menu());
    // The second entry stands for index 2 of the set, not for its row 1 in the menu. Using the row
    // would make the deleted item current.
    EXPECT_EQ(w->XXarray()->menu()->Items()[1]->UserData().toInt(), 2);
    EXPECT_EQ(w->myXZelmoArr()->curri(), 2);
    EXPECT_EQ(w->myXZelmoArr()->model().shownItem(), three[2]);

    // A group display of several items has no current item to check.
    w->myXZelmoArr()->fill(files(3));
    w->myXZelmoArr()->setGroupinfo(true);
    // The menu is closed without a choice, but the showing is still recorded, so its entries can
    // be checked.
    chooser.answerNothing();
    w->XXarray()->mousedown(0, 0);
    for (const auto& entry : chooser.showings().back().entries)
        EXPECT_FALSE(entry.checked) << entry.text.toStdString();

    // No set: nothing at all, not even a beep.
    ItemSet::shared().setRules(nullptr);
    EXPECT_FALSE(w->XXarray()->mousedown(0, 0));
    // Still the two showings from before, so no menu was opened without a set.
    EXPECT_EQ(chooser.showings().size(), 2u);
    EXPECT_EQ(m_shell.beeps, 0);
    // Registers the window's set again after it was taken away above, so the shared state is whole
    // when the test ends.
    w->myXZelmoArr()->attach();
}

}
