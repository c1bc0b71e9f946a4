#pragma once

#include <QList>
#include <QtGlobal>

class Timer;

// A clock that tests move by hand: every Timer started while it is installed waits for
// advance() instead of the event loop, and fires in the order of its due times.
class FakeTimerClock {
public:
    FakeTimerClock();                            // installs itself
    ~FakeTimerClock();
    FakeTimerClock(const FakeTimerClock&) = delete;
    FakeTimerClock& operator=(const FakeTimerClock&) = delete;

    static FakeTimerClock* installed();

    qint64 now() const;
    void advance(qint64 milliseconds);           // 0 runs what is due now (a period of 0)
    bool isPending(const Timer* timer) const;

    void schedule(Timer* timer, qint64 afterMilliseconds);
    void cancel(Timer* timer);

private:
    struct Entry {
        Timer* timer;
        qint64 due;
        quint64 order;
    };
    QList<Entry> m_entries;
    qint64 m_now = 0;
    quint64 m_order = 0;
};
