/*
 * Checks the globals that the rest of the program shares while it runs: the console and in-memory
 * traces, the Errors file, the cancel check of long jobs, the drag flag with its timer, and the
 * system version. Fakes for the clock, the keys and the version stand in for the real ones, so
 * time moves only when a test advances it. The cancel check remembers when it last looked at the
 * input and the modifiers, and that memory outlives a test; several tests therefore begin by
 * advancing the clock or making one idle check.
 */
#include "foundation/globalrunning.h"

#include "foundation/support/LoggingFixture.h"
#include "desktop/FakeKeyTracker.h"
#include "platform/FakeTimerClock.h"
#include "platform/SystemVersion.h"
#include "settings/Masse.h"
#include "support/Fixtures.h"
#include "support/LoggedExceptions.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>

#include <stdexcept>

namespace {

// Most of what these tests set is static, so it has to be put back before the next test runs. The
// base class comes last, once the globals used here are reset.
class GlobalrunningTest : public LoggingFixture {
protected:
    void TearDown() override
    {
        globalrunning::TTTT.clear();
        globalrunning::mmrun = false;
        // The tests store lambdas that capture local variables by reference. Those variables are
        // gone when the test body ends, so the hooks must not be called again.
        globalrunning::showTraceInConsole = {};
        globalrunning::startMainWindowDragTimer = {};
        // drbt is a guarded pointer: it becomes null when the timer is deleted, and deleting null
        // does nothing, so a test that never started a timer needs no check.
        delete globalrunning::drbt.data();
        Masse::Edragbug = false;
        LoggingFixture::TearDown();
    }

    FakeTimerClock m_clock;   // outlives the drag timer TearDown deletes
};

// The three console functions obey the same switch. It is on with a Debug folder, with the flag
// found at start, or at pre-release level "1"; level "2" alone does not turn it on.
TEST_F(GlobalrunningTest, ConsoleTraceFollowsTheDebugSwitch)
{
    const struct {
        const char* name;
        bool debugFolder;
        bool foundAtStart;
        QString level;
        bool shown;
    } cases[] = {
        {"release", false, false, QStringLiteral("0"), false},
        {"Debug folder made while running", true, false, QStringLiteral("0"), true},
        {"Debug folder found at start", false, true, QStringLiteral("0"), true},
        {"pre-release level one", false, false, QStringLiteral("1"), true},
        {"pre-release level two", false, false, QStringLiteral("2"), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_console.clear();
        // Each row sets the three switches anew, so none keeps its value from the row before.
        setDebugFolder(c.debugFolder);
        Masse::Debugversion = c.foundAtStart;
        setVersion(QStringLiteral("Development"), c.level);
        globalrunning::ccc(QStringLiteral("one"));
        globalrunning::ccp(QStringLiteral("two"));
        globalrunning::WriteToConsole(QStringLiteral("three"));
        EXPECT_EQ(m_console, c.shown ? QStringList({QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}) : QStringList());
    }
}

TEST_F(GlobalrunningTest, ConsoleLineKeepsItsFirst250CharactersWhole)
{
    const QString emoji = QString::fromUtf8("\xF0\x9F\x93\xB7");   // one character, two UTF-16 units
    // The limit counts UTF-16 units, not bytes: 250 accented letters pass although they take 500
    // bytes in UTF-8. In the last row the emoji fills units 250 and 251, so a plain cut would keep
    // half of it; the line ends after 249 letters instead.
    const struct {
        const char* name;
        QString text;
        QString expected;
    } cases[] = {
        {"300 ASCII characters", QString(300, QLatin1Char('a')), QString(250, QLatin1Char('a'))},
        {"300 accented characters, more than 255 bytes", QString(300, QChar(0xE9)), QString(250, QChar(0xE9))},
        {"short text unchanged", QStringLiteral("short"), QStringLiteral("short")},
        {"no half character at the cut", QString(249, QLatin1Char('a')) + emoji + QStringLiteral("tail"),
         QString(249, QLatin1Char('a'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_console.clear();
        globalrunning::WriteToConsoleSub(c.text);
        ASSERT_EQ(m_console.size(), 1);
        EXPECT_EQ(m_console.first(), c.expected);
    }
}

// Each entry goes to the front of TTTT followed by CR, and the whole text is then handed to the
// hook. Nothing is kept unless mmrun is set.
TEST_F(GlobalrunningTest, InMemoryTraceKeepsTheNewestEntriesFirst)
{
    QStringList shown;
    globalrunning::showTraceInConsole = [&shown](const QString& trace) { shown.append(trace); };
    setVersion(QStringLiteral("Development"), QStringLiteral("1"));

    globalrunning::qq(QStringLiteral("ignored while the console does not run it"));
    EXPECT_TRUE(globalrunning::TTTT.isEmpty());

    globalrunning::mmrun = true;
    globalrunning::qq(QStringLiteral("first"));
    globalrunning::qq(QStringLiteral("second"));
    EXPECT_EQ(globalrunning::TTTT, QStringLiteral("second\rfirst\r"));
    ASSERT_EQ(shown.size(), 2);
    EXPECT_EQ(shown.last(), globalrunning::TTTT);

    // 9990 characters plus the entry's 20 and its CR make 10011, and the text is cut back to 5000.
    // The cut has to fall on the old end, because the newest entry stands at the front.
    globalrunning::TTTT = QString(9990, QLatin1Char('o'));
    const QString entry = QStringLiteral("newest entry 1234567");   // 20 characters
    globalrunning::qq(entry);
    EXPECT_EQ(globalrunning::TTTT.size(), 5000);
    EXPECT_TRUE(globalrunning::TTTT.startsWith(entry + QLatin1Char('\r')));

    // mmrun is still set, so it is the released version alone that stops the trace here.
    setVersion(QStringLiteral("Released"), QStringLiteral("0"));
    setDebugFolder(true);   // the Debug folder plays no part in the in-memory trace
    globalrunning::qq(QStringLiteral("not kept"));
    EXPECT_FALSE(globalrunning::TTTT.startsWith(QStringLiteral("not kept")));
}

// Without the Debug folder no file is created at all. With it each call adds one line ending in
// LF, and earlier lines stay.
TEST_F(GlobalrunningTest, ErrorsFileGetsTheAbbreviatedDateAndTwoBlanks)
{
    globalrunning::WriteToFile(QStringLiteral("off"));
    EXPECT_FALSE(QFileInfo::exists(appFile(QStringLiteral("Errors"))));

    setDebugFolder(true);
    globalrunning::WriteToFile(QStringLiteral("first"));
    globalrunning::WriteToFile(QStringLiteral("second"));
    // The expected date is spelled with a fixed US English locale, so the default locale of the
    // machine does not enter into it.
    const QString date = QLocale(QLocale::English, QLocale::UnitedStates).toString(QDate::currentDate(), QStringLiteral("ddd, MMM d, yyyy"));
    EXPECT_EQ(QString::fromUtf8(Fixtures::readFile(appFile(QStringLiteral("Errors")))),
              date + QStringLiteral("  first\n") + date + QStringLiteral("  second\n"));
}

// No group separators are written, whatever the size of the number.
TEST_F(GlobalrunningTest, IntegerTextIsPlainDecimal)
{
    EXPECT_EQ(globalrunning::sss(0), QStringLiteral("0"));
    EXPECT_EQ(globalrunning::sss(-43), QStringLiteral("-43"));
    EXPECT_EQ(globalrunning::sss(1234567), QStringLiteral("1234567"));
}

TEST_F(GlobalrunningTest, CancelKeysAreEscapeOrCommandPeriod)
{
    // Either Escape alone or Command together with the period cancels; neither half of the second
    // pair is enough. Command is Qt's ControlModifier, which is what Qt reports for that key on
    // macOS.
    const struct {
        const char* name;
        bool escape;
        bool period;
        bool command;
        bool cancel;
    } cases[] = {
        {"nothing", false, false, false, false},
        {"Escape alone", true, false, false, true},
        {"Command and period", false, true, true, true},
        {"period alone", false, true, false, false},
        {"Command alone", false, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_clock.advance(50);      // each case a fresh press, not one held since the last
        // A fresh tracker per row starts with the keys up, so only the keys pressed below are
        // down.
        FakeKeyTracker keys;
        if (c.escape)
            keys.press(Qt::Key_Escape);
        if (c.period)
            keys.press(Qt::Key_Period);
        keys.setModifiers(c.command ? Qt::ControlModifier : Qt::NoModifier);
        EXPECT_EQ(globalrunning::GCancel(false), c.cancel);
    }
}

// Asked once per item of a long copy or delete: without the period down it must not ask the
// window system for the modifiers.
TEST_F(GlobalrunningTest, CancelCheckAsksForModifiersOnlyWhilePeriodIsDown)
{
    FakeKeyTracker keys;
    keys.setModifiers(Qt::ControlModifier);
    // Command is held throughout, yet with the period up its state can change nothing, so it is
    // never asked for.
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(globalrunning::GCancel(false));
    EXPECT_EQ(keys.modifierQueries(), 0);
    // Escape needs no modifier, so the count stays at 0 until the period goes down.
    keys.press(Qt::Key_Escape);
    EXPECT_TRUE(globalrunning::GCancel(false));
    EXPECT_EQ(keys.modifierQueries(), 0);
    keys.release(Qt::Key_Escape);
    keys.press(Qt::Key_Period);
    EXPECT_TRUE(globalrunning::GCancel(false));
    EXPECT_EQ(keys.modifierQueries(), 1);
}

// Holding the period (typing it, or before Command joins it) must not cost a round trip per
// item either: the modifiers are asked again only after 50 ms, and at once after a new press.
TEST_F(GlobalrunningTest, CancelCheckAsksForModifiersAtMostEvery50MsWhilePeriodIsHeld)
{
    // The answer is kept with its time. The first check under a held period asks and hears no
    // Command. Command joins at once, but at 49 ms the old answer still holds; at 50 ms the second
    // question is asked and the check cancels. Letting go of the period drops the kept answer, so
    // the next press asks a third time although the clock has not moved.
    FakeKeyTracker keys;
    EXPECT_FALSE(globalrunning::GCancel(false));   // the period up: no answer kept from before
    keys.press(Qt::Key_Period);
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(globalrunning::GCancel(false));
    EXPECT_EQ(keys.modifierQueries(), 1);
    keys.setModifiers(Qt::ControlModifier);
    m_clock.advance(49);
    EXPECT_FALSE(globalrunning::GCancel(false));
    m_clock.advance(1);
    EXPECT_TRUE(globalrunning::GCancel(false));
    EXPECT_EQ(keys.modifierQueries(), 2);

    keys.release(Qt::Key_Period);
    EXPECT_FALSE(globalrunning::GCancel(false));
    keys.setModifiers(Qt::NoModifier);
    keys.press(Qt::Key_Period);
    EXPECT_FALSE(globalrunning::GCancel(false));
    EXPECT_EQ(keys.modifierQueries(), 3);
}

// A job on the window thread turns no event loop: the check takes in the waiting input itself,
// at most every 50 ms, and a cancel press found there counts even though the key is up again.
TEST_F(GlobalrunningTest, CancelCheckTakesTheWaitingInputAtMostEvery50Ms)
{
    // A waiting press carries its own modifiers, so Command-period is recognised without a
    // question to the window system. Shift does not spoil Escape, while Command with another
    // letter is no cancel.
    const struct {
        const char* name;
        QKeyCombination press;
        bool cancel;
    } cases[] = {
        {"Escape", QKeyCombination(Qt::Key_Escape), true},
        {"Shift-Escape", QKeyCombination(Qt::ShiftModifier, Qt::Key_Escape), true},
        {"Command-period", QKeyCombination(Qt::ControlModifier, Qt::Key_Period), true},
        {"period alone", QKeyCombination(Qt::Key_Period), false},
        {"Command-A", QKeyCombination(Qt::ControlModifier, Qt::Key_A), false},
    };
    {
        FakeKeyTracker idle;
        globalrunning::GCancel(false);   // whatever an earlier check left: the next take is 50 ms on
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Moves past the wait since the previous row's take; without it the queued press would
        // stay unseen.
        m_clock.advance(50);
        FakeKeyTracker keys;
        keys.queuePress(c.press);
        EXPECT_EQ(globalrunning::GCancel(false), c.cancel);
        EXPECT_EQ(keys.takes(), 1);
        EXPECT_EQ(keys.modifierQueries(), 0);
    }

    FakeKeyTracker keys;
    m_clock.advance(50);
    // The first of these checks takes the input, and the other 99 fall within the same moment and
    // must not take it again.
    for (int i = 0; i < 100; ++i)
        EXPECT_FALSE(globalrunning::GCancel(false));
    EXPECT_EQ(keys.takes(), 1);
    // Queued just after a take, so it has to wait: at 49 ms it is not seen, and at 50 ms the
    // second take finds it.
    keys.queuePress(QKeyCombination(Qt::Key_Escape));
    m_clock.advance(49);
    EXPECT_FALSE(globalrunning::GCancel(false));
    m_clock.advance(1);
    EXPECT_TRUE(globalrunning::GCancel(false));
    EXPECT_EQ(keys.takes(), 2);
}

// A short tap is over before a job looks at the keys. What the tracker kept while a job runs
// is looked at on every check, with no take of the waiting input; a tap made while no job runs
// counts for none, and a job inside another keeps the outer one keeping.
TEST_F(GlobalrunningTest, ACancelTapKeptWhileAJobRunsStopsItAtTheNextCheck)
{
    FakeKeyTracker keys;
    // Makes the take that may be due now. As the clock is not advanced afterwards, a cancel found
    // below can only come from the kept taps.
    globalrunning::GCancel(false);
    const int takes = keys.takes();
    keys.tap(QKeyCombination(Qt::Key_Escape));
    {
        // The job counts itself in EjobRunning for as long as the object lives. The tracker starts
        // keeping taps with the first job and stops when the last one ends.
        const globalrunning::RunningJob job;
        EXPECT_EQ(globalrunning::EjobRunning, 1);
        EXPECT_TRUE(keys.keeping());
        EXPECT_FALSE(globalrunning::GCancel(false)) << "a tap before the job";
        // A kept tap has to be a cancel press as well: a period without Command does not stop the
        // job.
        keys.tap(QKeyCombination(Qt::Key_Period));
        EXPECT_FALSE(globalrunning::GCancel(false));
        keys.tap(QKeyCombination(Qt::Key_Escape));
        EXPECT_TRUE(globalrunning::GCancel(false));
        EXPECT_FALSE(globalrunning::GCancel(false)) << "taken once";
        {
            // The end of the inner job lowers the count from 2 to 1, and keeping must go on
            // because the outer job is still running.
            const globalrunning::RunningJob inner;
            EXPECT_EQ(globalrunning::EjobRunning, 2);
        }
        EXPECT_TRUE(keys.keeping());
        keys.tap(QKeyCombination(Qt::ControlModifier, Qt::Key_Period));
        EXPECT_TRUE(globalrunning::GCancel(false));
    }
    EXPECT_EQ(globalrunning::EjobRunning, 0);
    EXPECT_FALSE(keys.keeping());
    EXPECT_EQ(keys.takes(), takes) << "the clock stood still: no take of the waiting input";
}

TEST_F(GlobalrunningTest, DragFlagIsTestAndSetUntilTheTimerFires)
{
    FakeTimerClock& clock = m_clock;
    // dragbugini returns the flag's old value and sets it, so the first caller hears false and the
    // next one true.
    EXPECT_FALSE(globalrunning::dragbugini());
    EXPECT_TRUE(globalrunning::dragbugini());

    // Ending a drag does not clear the flag itself. It starts a timer that fires once after 500
    // ms, and the flag stays set until then.
    globalrunning::dragbugend();
    QPointer<Dragbugtimer> first = globalrunning::drbt;
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->mode(), Timer::ModeSingle);
    EXPECT_EQ(first->period(), 500);

    globalrunning::dragbugend();   // a new timer replaces the old one
    // The guarded pointer is null once its timer is deleted, so the old timer cannot fire and
    // clear the flag early.
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(Masse::Edragbug);
    // The 500 ms count from the second dragbugend: still set at 499, cleared at 500. The stopped
    // timer object stays in drbt, and the flag can be taken again.
    clock.advance(499);
    EXPECT_TRUE(Masse::Edragbug);
    clock.advance(1);
    EXPECT_FALSE(Masse::Edragbug);
    EXPECT_FALSE(globalrunning::drbt->isRunning());
    EXPECT_FALSE(globalrunning::dragbugini());
}

// A hook that is set replaces the timer kept in drbt: it is called once and no timer is created.
// With the hook empty, the call makes its own timer and leaves it pending on the clock.
TEST_F(GlobalrunningTest, StartDragbugTimerUsesTheMainWindowTimerWhenThereIsOne)
{
    FakeTimerClock& clock = m_clock;
    int started = 0;
    globalrunning::startMainWindowDragTimer = [&started] { ++started; };
    globalrunning::StartDragbugTimer();
    EXPECT_EQ(started, 1);
    EXPECT_TRUE(globalrunning::drbt.isNull());

    globalrunning::startMainWindowDragTimer = {};
    globalrunning::StartDragbugTimer();
    ASSERT_FALSE(globalrunning::drbt.isNull());
    EXPECT_TRUE(clock.isPending(globalrunning::drbt.data()));
}

TEST_F(GlobalrunningTest, SystemCheckNeedsVersionTenOrLater)
{
    // The version is written in hex digits, 0x1028 for 10.2.8, and the check passes from 0x1000
    // on. When the query fails, the stored version is 0 even though the fake filled in a good one,
    // so a failed query does not leave a usable number behind.
    const struct {
        const char* name;
        int result;
        int response;
        bool osx;
        int stored;
    } cases[] = {
        {"0x0FFF", 0, 0x0FFF, false, 0x0FFF},
        {"0x1000", 0, 0x1000, true, 0x1000},
        {"10.2.8", 0, 0x1028, true, 0x1028},
        {"query fails", -5551, 0x1028, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSystemVersion version;
        version.result = c.result;
        version.response = c.response;
        EXPECT_EQ(globalrunning::CheckOSX(), c.osx);
        EXPECT_EQ(globalrunning::EsystemVersion, c.stored);
    }
    {
        // An exception from the query must not leave CheckOSX: the answer is false, and one line
        // appears on the console.
        struct ThrowingVersion : SystemVersion {
            ThrowingVersion() { install(this); }
            int query(int&) override { throw std::runtime_error("gestalt"); }
        } throwing;
        const ExpectedExceptions expected;
        m_console.clear();
        EXPECT_FALSE(globalrunning::CheckOSX());
        EXPECT_EQ(m_console.size(), 1);
    }

    // Both fakes have gone out of scope, so the failure above must not stick to later checks.
    EXPECT_TRUE(globalrunning::CheckOSX());
}

}
