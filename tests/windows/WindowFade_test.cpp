/*
 * Runs window fades on a fake clock, so that single ticks can be checked without waiting. A fade
 * sets its first value at once, moves one percent per tick and calls its done function when it
 * reaches the end. Each window has at most one fade, which ends without that call when a new fade
 * replaces it or the window is destroyed.
 */
#include "windows/WindowFade.h"

#include "platform/FakeTimerClock.h"

#include <QPointer>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

int transparencyOf(const QWidget& w)
{
    // Qt keeps the opacity in steps of 1/255, so it has to be rounded: 21 percent is opacity 0.79,
    // stored as 201 of 255, which reads back as about 21.2 and gives 21.
    return static_cast<int>(std::lround((1.0 - w.windowOpacity()) * 100));
}

class WindowFadeTest : public ::testing::Test {
protected:
    // Declared before the window and so destroyed after it: a fade still running goes with its
    // window while the clock exists.
    FakeTimerClock m_clock;
    std::unique_ptr<QWidget> m_window = std::make_unique<QWidget>();
    int m_done = 0;
    std::function<void()> counter()
    {
        return [this] { ++m_done; };
    }
};

TEST_F(WindowFadeTest, StepsOnePercentPerTickAndCallsDoneOnceAtTheEnd)
{
    const struct {
        const char* name;
        int from, to;
    } cases[] = {
        {"out", 20, 100},
        {"in", 100, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_done = 0;
        WindowFade* fade = WindowFade::start(m_window.get(), c.from, c.to, true, counter());
        ASSERT_NE(fade, nullptr);
        // The call returns at once with the first value set: nothing waits for the fade.
        EXPECT_EQ(transparencyOf(*m_window), c.from);
        EXPECT_EQ(WindowFade::running(m_window.get()), fade);
        m_clock.advance(WindowFade::kStepPeriod);
        EXPECT_EQ(transparencyOf(*m_window), c.from + (c.to > c.from ? 1 : -1));
        // 20 to 100 takes 80 ticks. One is done and 78 follow here, which stops one short of the
        // end.
        m_clock.advance(WindowFade::kStepPeriod * (std::abs(c.to - c.from) - 2));
        EXPECT_EQ(m_done, 0);
        EXPECT_NE(WindowFade::running(m_window.get()), nullptr);
        m_clock.advance(WindowFade::kStepPeriod);
        EXPECT_EQ(transparencyOf(*m_window), c.to);
        EXPECT_EQ(m_done, 1);
        EXPECT_EQ(WindowFade::running(m_window.get()), nullptr);
        m_clock.advance(1000);
        EXPECT_EQ(m_done, 1);
    }
}

TEST_F(WindowFadeTest, WithoutStepsTheEndValueAndDoneComeAtOnce)
{
    EXPECT_EQ(WindowFade::start(m_window.get(), 20, 100, false, counter()), nullptr);
    EXPECT_EQ(transparencyOf(*m_window), 100);
    EXPECT_EQ(m_done, 1);
    EXPECT_EQ(WindowFade::start(m_window.get(), 40, 40, true, counter()), nullptr);
    EXPECT_EQ(m_done, 2);
    // Without a window there is nothing to finish, so done is not called and the count stays at 2.
    EXPECT_EQ(WindowFade::start(nullptr, 0, 100, true, counter()), nullptr);
    EXPECT_EQ(m_done, 2);
}

TEST_F(WindowFadeTest, ANewFadeOrTheWindowsEndStopsTheOldOneWithoutItsDone)
{
    QPointer<WindowFade> first = WindowFade::start(m_window.get(), 0, 100, true, counter());
    m_clock.advance(WindowFade::kStepPeriod * 10);
    int secondDone = 0;
    WindowFade::start(m_window.get(), 10, 0, true, [&] { ++secondDone; });
    // The old fade is gone as soon as the new one starts, not at the next tick.
    EXPECT_TRUE(first.isNull());
    m_clock.advance(WindowFade::kStepPeriod * 200);
    EXPECT_EQ(m_done, 0);
    EXPECT_EQ(secondDone, 1);
    EXPECT_EQ(transparencyOf(*m_window), 0);

    QPointer<WindowFade> orphan = WindowFade::start(m_window.get(), 0, 100, true, counter());
    m_window.reset();
    EXPECT_TRUE(orphan.isNull());
    m_clock.advance(WindowFade::kStepPeriod * 200);    // nothing left to step: ASan watches
    EXPECT_EQ(m_done, 0);
}

}
