#include "platform/FakeTimerClock.h"
#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <memory>

TEST(Timer, SingleShotFiresOnceAtItsPeriod)
{
    FakeTimerClock clock;
    Timer timer;
    int fired = 0;
    timer.onAction = [&] { ++fired; };
    timer.setPeriod(500);
    timer.setMode(Timer::ModeSingle);
    clock.advance(499);
    EXPECT_EQ(fired, 0);
    clock.advance(1);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(timer.mode(), Timer::ModeOff);
    clock.advance(5000);
    EXPECT_EQ(fired, 1);
}

TEST(Timer, RepeatingFiresEveryPeriodUntilSwitchedOff)
{
    FakeTimerClock clock;
    Timer timer;
    int fired = 0;
    timer.onAction = [&] { ++fired; };
    timer.setPeriod(250);
    timer.setMode(Timer::ModeMultiple);
    clock.advance(1000);
    EXPECT_EQ(fired, 4);
    timer.setMode(Timer::ModeOff);
    clock.advance(1000);
    EXPECT_EQ(fired, 4);
}

TEST(Timer, RestartingOrDeletingCancelsThePendingShot)
{
    FakeTimerClock clock;
    int fired = 0;
    Timer timer;
    timer.onAction = [&] { ++fired; };
    timer.setPeriod(500);
    timer.setMode(Timer::ModeSingle);
    clock.advance(400);
    timer.setMode(Timer::ModeSingle);      // starts the count again
    clock.advance(400);
    EXPECT_EQ(fired, 0);
    clock.advance(100);
    EXPECT_EQ(fired, 1);

    auto released = std::make_unique<Timer>();
    released->onAction = [&] { ++fired; };
    released->setPeriod(0);
    released->setMode(Timer::ModeSingle);
    released.reset();
    clock.advance(0);
    EXPECT_EQ(fired, 1);
}

// A control may release its timer from the timer's own handler; the timer must not
// touch itself afterwards (the sanitizer build sees a use after free otherwise).
TEST(Timer, AHandlerMayDeleteItsTimer)
{
    struct SelfReleasing : Timer {
        std::unique_ptr<Timer>* owner = nullptr;
        void action() override { owner->reset(); }
    };
    FakeTimerClock clock;
    int fired = 0;
    auto holder = std::make_unique<Timer>();
    auto subclassHolder = std::unique_ptr<Timer>(new SelfReleasing);
    static_cast<SelfReleasing*>(subclassHolder.get())->owner = &subclassHolder;
    subclassHolder->onAction = [&] { ++fired; };
    subclassHolder->setPeriod(10);
    subclassHolder->setMode(Timer::ModeSingle);

    holder->onAction = [&] { ++fired; holder.reset(); };
    holder->setPeriod(10);
    holder->setMode(Timer::ModeMultiple);

    clock.advance(100);
    EXPECT_EQ(subclassHolder, nullptr);
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(fired, 1); // the released subclass never reached its callback
}

// A timer the program keeps (a singleton's) may outlive the clock of the test that started it:
// started again, it leaves the gone clock alone and runs on the one installed now.
TEST(Timer, ATimerOutlivesTheClockItWasStartedOn)
{
    Timer timer;
    int fired = 0;
    timer.onAction = [&] { ++fired; };
    timer.setPeriod(100);
    {
        const FakeTimerClock first;
        timer.setMode(Timer::ModeSingle);
    }
    FakeTimerClock second;
    timer.setMode(Timer::ModeSingle);
    second.advance(100);
    EXPECT_EQ(fired, 1);
}
