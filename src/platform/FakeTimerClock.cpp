/*
 * Holds waiting timers in a list with a millisecond time of its own, which advance() moves while
 * firing what falls due. Equal due times fire in the order of scheduling.
 */
#include "platform/FakeTimerClock.h"

#include "platform/Timer.h"

namespace {

FakeTimerClock* g_clock = nullptr;

}

FakeTimerClock::FakeTimerClock()
{
    g_clock = this;
}

FakeTimerClock::~FakeTimerClock()
{
    if (g_clock == this)
        g_clock = nullptr;
    // A timer still waiting here outlives the clock: it must not ask it to cancel later.
    for (const Entry& entry : m_entries)
        entry.timer->clockGone();
}

FakeTimerClock* FakeTimerClock::installed() { return g_clock; }
qint64 FakeTimerClock::now() const { return m_now; }

bool FakeTimerClock::isPending(const Timer* timer) const
{
    for (const Entry& entry : m_entries)
        if (entry.timer == timer)
            return true;
    return false;
}

void FakeTimerClock::schedule(Timer* timer, qint64 afterMilliseconds)
{
    // Scheduling again replaces the earlier entry, so a timer waits here at most once.
    cancel(timer);
    m_entries.append({timer, m_now + qMax<qint64>(0, afterMilliseconds), m_order++});
}

void FakeTimerClock::cancel(Timer* timer)
{
    m_entries.removeIf([timer](const Entry& entry) { return entry.timer == timer; });
}

void FakeTimerClock::advance(qint64 milliseconds)
{
    const qint64 end = m_now + qMax<qint64>(0, milliseconds);
    for (;;) {
        int next = -1;
        for (int i = 0; i < m_entries.size(); ++i) {
            const Entry& e = m_entries.at(i);
            if (e.due > end)
                continue;
            if (next < 0 || e.due < m_entries.at(next).due
                || (e.due == m_entries.at(next).due && e.order < m_entries.at(next).order))
                next = i;
        }
        if (next < 0)
            break;
        // The entry leaves the list before fire(), which may therefore schedule or cancel timers;
        // the search then starts afresh. A timer that reschedules itself for 40 on each firing
        // fires at 40 and 80 during advance(100) from 0, and stays pending for 120.
        const Entry entry = m_entries.takeAt(next);
        m_now = qMax(m_now, entry.due);
        entry.timer->fire();
    }
    m_now = end;
}
