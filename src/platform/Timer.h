#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

class FakeTimerClock;

// A main-loop timer with a period in milliseconds and a mode: off, single shot (switches itself
// off after firing) or repeating. Setting a mode other than off (re)starts the count. Under a
// FakeTimerClock it runs on that clock instead of the event loop.
class Timer : public QObject {
    Q_OBJECT
public:
    enum Mode { ModeOff = 0, ModeSingle = 1, ModeMultiple = 2 };

    explicit Timer(QObject* parent = nullptr);
    ~Timer() override;

    int period() const;
    void setPeriod(int milliseconds);
    Mode mode() const;
    void setMode(Mode mode);
    bool isRunning() const;

    std::function<void()> onAction;              // runs after action()

    void fire();                                 // the clock's call when the period is over

protected:
    virtual void action() {}

private:
    // A clock going with this timer still on it (a test's, under a timer the program keeps).
    friend class FakeTimerClock;
    void clockGone() { m_clock = nullptr; }
    void start();
    void stop();

    QTimer m_timer;
    FakeTimerClock* m_clock = nullptr;
    int m_period = 1000;
    Mode m_mode = ModeOff;
};
