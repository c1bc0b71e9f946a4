#pragma once

#include <atomic>
#include <cstdint>
#include <thread>

// Ends a run that stopped moving, with the window thread's stack: no step of the driver for the
// limit, whether the window thread is stuck in a call, spins in a loop of its own or serves
// events in a nested loop that never lets the driver act (a loop that turns proves nothing);
// and a program that has not ended the limit after the driver asked it to quit, its teardown
// included. Watches from start() until stop().
class MonkeyWatchdog {
public:
    explicit MonkeyWatchdog(int limitSeconds);
    ~MonkeyWatchdog();
    MonkeyWatchdog(const MonkeyWatchdog&) = delete;
    MonkeyWatchdog& operator=(const MonkeyWatchdog&) = delete;

    // On the window thread: it is the one watched, and its stack the one printed.
    void start();
    // The driver moved on: a step, or a try to end the run.
    void progress(int step);
    // The driver is gone; the program now only has to end.
    void quitting();
    // The application's run has ended.
    void stop();

private:
    void watch();

    const std::int64_t m_limitMs;
    std::atomic<std::int64_t> m_movedAt{0};
    std::atomic<int> m_step{0};
    std::atomic<bool> m_quitting{false};
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};
