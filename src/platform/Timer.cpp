#include "platform/Timer.h"

#include "platform/FakeTimerClock.h"

#include <QPointer>

Timer::Timer(QObject* parent)
    : QObject(parent)
{
    connect(&m_timer, &QTimer::timeout, this, &Timer::fire);
}

Timer::~Timer()
{
    stop();
}

int Timer::period() const { return m_period; }
Timer::Mode Timer::mode() const { return m_mode; }
bool Timer::isRunning() const { return m_mode != ModeOff; }

void Timer::setPeriod(int milliseconds)
{
    m_period = qMax(0, milliseconds);
    if (m_mode != ModeOff)
        start();
}

void Timer::setMode(Mode mode)
{
    m_mode = mode;
    if (mode == ModeOff)
        stop();
    else
        start();
}

void Timer::start()
{
    stop();
    m_clock = FakeTimerClock::installed();
    if (m_clock)
        m_clock->schedule(this, m_period);
    else
        m_timer.start(m_period);
}

void Timer::stop()
{
    m_timer.stop();
    if (m_clock)
        m_clock->cancel(this);
    m_clock = nullptr;
}

void Timer::fire()
{
    if (m_mode == ModeOff)
        return;
    if (m_mode == ModeSingle)
        setMode(ModeOff);
    else if (m_clock)
        m_clock->schedule(this, qMax(1, m_period));
    // A handler may delete the timer (a control that releases it): check it is still there
    // before reading a member, and run a copy of the callback so it outlives its owner.
    const QPointer<Timer> alive(this);
    action();
    if (!alive || !onAction)
        return;
    const std::function<void()> handler = onAction;
    handler();
}
