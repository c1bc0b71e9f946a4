#pragma once

#include <QObject>

#include <functional>
#include <memory>

class Timer;

// The presentation's stepping and auto-advance. Each advance is one single-shot Timer, armed
// again only after the display returns, so a slow display never queues steps: the time
// between two automatic steps is the display time plus the period.
//
//   Stopped  playing off, no timer.
//   Playing  playing on, a timer armed; each firing shows the next item.
//   Parked   playing on at the last item without repeat: each firing re-arms, shows nothing.
//   Halted   playing on, nothing armed: a cancel key was held while a step was shown.
class Slideshowtimer : public QObject {
    Q_OBJECT
public:
    enum class State { Stopped, Playing, Parked, Halted };

    // How a step moves the item set (the step codes: 1 next, 10 last, -10 first, any other
    // value back; -1 when refused at that end) and how the current item is shown.
    struct Steps {
        std::function<int(int)> step;
        std::function<void()> show;
    };

    explicit Slideshowtimer(QObject* parent = nullptr);
    ~Slideshowtimer() override;

    // The current item set and the item display; tests hand in their own.
    void setSteps(Steps steps);

    // A period in seconds as the timer's milliseconds: 0 means 200 ms.
    static int periodFor(int seconds);

    // The armed timer's period, in milliseconds (0: 200 ms); nothing when none is armed.
    void setTimer(int milliseconds);
    // Arms or disarms auto-advance after Masse::ESlideshowPlaystat.
    void playIt();
    // Flips playing, then arms or disarms.
    void togglePlay();
    // The panel closes: nothing armed, playing off.
    void stop();
    // One manual step by step code; a refused step beeps and shows nothing.
    void mdostep(int n);
    // One automatic step; the armed timer's action.
    void showNext();

    State state() const;
    // The timer armed last (the one that fired while Halted); null when Stopped.
    Timer* armedTimer() const { return m_slideT.get(); }

signals:
    void stateChanged(Slideshowtimer::State state);

private:
    void arm();
    void fired();
    void replaceTimer(std::unique_ptr<Timer> next);
    static bool cancelKeyDown();
    void report();

    Steps m_steps;
    std::unique_ptr<Timer> m_slideT;
    bool m_parked = false;
    State m_reported = State::Stopped;
};
