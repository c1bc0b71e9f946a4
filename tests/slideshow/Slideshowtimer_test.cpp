/*
 * Runs the slideshow's step timer through playing, parking at the end, halting by key, waiting
 * under the dialog lock and stopping. Most tests are tables of rows: an action, then the state,
 * shown item and beep total expected after it, all on the same timer. Time passes only when a row
 * advances the fixture's clock, so periods are checked to the millisecond without waiting. The
 * dialog lock and the presentation flag are shared state that a firing consults, so the fixture
 * sets both before each test.
 */
#include "slideshow/Slideshowtimer.h"

#include "foundation/globalrunning.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/support/DisplayFixture.h"
#include "desktop/FakeKeyTracker.h"
#include "platform/Timer.h"
#include "settings/Masse.h"
#include "slideshow/support/SlideshowFixture.h"

#include <functional>

#include <gtest/gtest.h>

using State = Slideshowtimer::State;

// Three items in the program's item set, stepped and shown by the real item display, on a
// clock the test moves.
class SlideshowtimerTest : public SlideshowItemsTest {
protected:
    void SetUp() override
    {
        SlideshowItemsTest::SetUp();
        // 0 stands for the shortest period, 200 ms, which the advances in the tables count on.
        Masse::EslideshowTimerPeriod = 0;
        Masse::EslideshowRepeat = false;
        // A firing does nothing while this is 0.
        AreaLayoutModel::current().setEzuS(1);
        globalrunning::EdialogLock = 0;
    }
    void TearDown() override
    {
        // The timer is a member and would otherwise outlive the base fixture's TearDown.
        timer.reset();
        // A test that ended early could leave the lock held for the next one.
        globalrunning::EdialogLock = 0;
        SlideshowItemsTest::TearDown();
    }

    int shown() const { return int(items.indexOf(m_model.shownItem())); }

    struct Row {
        const char* what;
        std::function<void()> act;
        State state;
        int shown;     // index of the shown item
        int beeps;     // beeps so far
    };
    // Rows are not independent: each starts from what the previous one left. A failed check does
    // not stop the run, so one wrong row can make later ones fail as well.
    void run(const std::vector<Row>& rows)
    {
        for (const Row& row : rows) {
            SCOPED_TRACE(row.what);
            row.act();
            EXPECT_EQ(timer->state(), row.state);
            EXPECT_EQ(shown(), row.shown);
            EXPECT_EQ(m_beep.count, row.beeps);
        }
    }
    // Only builds the action; the clock moves when run() reaches the row.
    std::function<void()> advance(qint64 ms)
    {
        return [this, ms] { m_clock.advance(ms); };
    }

    // Declared before the timer, so it exists while the timer is built and is destroyed after it.
    FakeKeyTracker keys;
    // Held by pointer so that a test can destroy the timer in the middle of a step.
    std::unique_ptr<Slideshowtimer> timer = std::make_unique<Slideshowtimer>();
};

TEST_F(SlideshowtimerTest, RepeatOffStepsToTheEndAndWaitsThere)
{
    run({
        {"a new panel", [] {}, State::Stopped, 0, 0},
        {"play: the first step waits a full period", [this] { timer->togglePlay(); }, State::Playing, 0, 0},
        {"199 ms", advance(199), State::Playing, 0, 0},
        {"step time 0 is 200 ms", advance(1), State::Playing, 1, 0},
        {"next period", advance(200), State::Playing, 2, 0},
        {"at the last item: parked, nothing shown, no beep", advance(200), State::Parked, 2, 0},
        {"parked firings re-arm", advance(200), State::Parked, 2, 0},
        {"a refused manual step beeps once", [this] { timer->mdostep(1); }, State::Parked, 2, 1},
        {"a manual step back", [this] { timer->mdostep(-1); }, State::Parked, 1, 1},
        {"the next firing steps on", advance(200), State::Playing, 2, 1},
        {"play off", [this] { timer->togglePlay(); }, State::Stopped, 2, 1},
        {"nothing fires while stopped", advance(5000), State::Stopped, 2, 1},
        {"first: refused manual steps at the start beep", [this] {
             // From item 2 the first call reaches item 0 silently. The next two are refused there,
             // taking the beeps from 1 to 3.
             timer->mdostep(-10);
             timer->mdostep(-1);
             timer->mdostep(-10);
         }, State::Stopped, 0, 3},
    });
    EXPECT_EQ(timer->armedTimer(), nullptr);
}

TEST_F(SlideshowtimerTest, RepeatOnWrapsToTheFirstItem)
{
    Masse::EslideshowRepeat = true;
    // Starts on the last of the three items, so the very first firing has to wrap.
    m_set->setCurri(2);
    ItemDisplay::MShowItemmmmmmmmmmmEXE(false, false, false, false, false, false);
    run({
        {"play at the last item", [this] { timer->togglePlay(); }, State::Playing, 2, 0},
        {"wraps to the first", advance(200), State::Playing, 0, 0},
        {"goes on", advance(200), State::Playing, 1, 0},
    });
}

TEST_F(SlideshowtimerTest, HeldCancelKeyHaltsAndPlayRestartsWithAFullPeriod)
{
    run({
        {"play", [this] { timer->togglePlay(); }, State::Playing, 0, 0},
        {"Escape held: the step is shown, nothing armed after it", [this] {
             // The key must be down while the clock moves, because that is when the step fires. It
             // is released before the next rows, or playing again would halt as well.
             keys.press(Qt::Key_Escape);
             m_clock.advance(200);
             keys.release(Qt::Key_Escape);
         }, State::Halted, 1, 0},
        {"halted stays halted", advance(5000), State::Halted, 1, 0},
        {"one click stops", [this] { timer->togglePlay(); }, State::Stopped, 1, 0},
        {"a second click plays", [this] { timer->togglePlay(); }, State::Playing, 1, 0},
        {"not before a full period", advance(199), State::Playing, 1, 0},
        {"Command-period halts too", [this] {
             // The row before used 199 ms, so this 1 ms completes the period. Qt reports the
             // Command key as ControlModifier on macOS.
             keys.setModifiers(Qt::ControlModifier);
             keys.press(Qt::Key_Period);
             m_clock.advance(1);
         }, State::Halted, 2, 0},
    });
}

TEST_F(SlideshowtimerTest, WhileTheDialogLockIsHeldTheShowWaits)
{
    run({
        {"play", [this] { timer->togglePlay(); }, State::Playing, 0, 0},
        {"an alert is up: re-armed, not stepped", [this] {
             globalrunning::EdialogLock = 1;
             m_clock.advance(200);
         }, State::Playing, 0, 0},
        {"still waiting", advance(200), State::Playing, 0, 0},
        {"the alert goes: the next firing steps", [this] {
             // Missed firings are not made up: two went by under the lock, yet the show moves on
             // by one item only.
             globalrunning::EdialogLock = 0;
             m_clock.advance(200);
         }, State::Playing, 1, 0},
    });
}

TEST_F(SlideshowtimerTest, PeriodsAndAFiringAfterThePresentationEnded)
{
    // The stored step time in seconds; 0 is 200 ms.
    const struct {
        int seconds;
        int ms;
    } periods[] = {{0, 200}, {1, 1000}, {2, 2000}, {60, 60000}};
    for (const auto& p : periods) {
        SCOPED_TRACE(p.seconds);
        EXPECT_EQ(Slideshowtimer::periodFor(p.seconds), p.ms);
    }

    Masse::EslideshowTimerPeriod = 2;
    timer->togglePlay();
    ASSERT_NE(timer->armedTimer(), nullptr);
    // The pointer is checked first because a stopped timer has none armed.
    EXPECT_EQ(timer->armedTimer()->period(), 2000);
    // A new step time reaches the armed timer at once; 0 becomes 200 ms there too.
    timer->setTimer(0);
    EXPECT_EQ(timer->armedTimer()->period(), 200);

    // The presentation ended under a pending timer: its firing does nothing at all.
    AreaLayoutModel::current().setEzuS(0);
    // Exactly the 200 ms just set, so the pending timer does come due.
    m_clock.advance(200);
    EXPECT_EQ(shown(), 0);
    // Unlike a parked or waiting firing, this one does not re-arm. The timer object stays until
    // stop() lets go of it.
    EXPECT_FALSE(timer->armedTimer()->isRunning());

    // The panel closes: playing off, nothing armed.
    timer->stop();
    EXPECT_FALSE(Masse::ESlideshowPlaystat);
    EXPECT_EQ(timer->state(), State::Stopped);
    EXPECT_EQ(timer->armedTimer(), nullptr);
}

// Showing the next item can end the presentation, its timer with it (an alert's loop in which
// the window closed): the step goes no further into the freed timer.
TEST_F(SlideshowtimerTest, AShowThatEndsThePresentationEndsTheStep)
{
    // The first function answers the step with 0, so showNext() goes on to the second, which frees
    // the timer while its own method is still running.
    timer->setSteps({[](int) { return 0; }, [this] { timer.reset(); }});
    timer->showNext();
    // Confirms that the show was reached; after it, showNext() must not touch a member.
    EXPECT_EQ(timer, nullptr);
}
