/*
 * A second thread checks every 250 ms how long ago the window thread last reported a step and,
 * past the limit, signals that thread to print its own stack and abort. Progress crosses between
 * them in atomics. The window thread's handle needs none, as start() stores it before the second
 * thread exists.
 */
#include "MonkeyWatchdog.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>

#include <pthread.h>
#include <unistd.h>

// Weak, so its address is null when no sanitizer runtime is linked in.
extern "C" void __sanitizer_print_stack_trace() __attribute__((weak));

namespace {

pthread_t g_windowThread;

// An abort (a failed assertion, qFatal, an exception nobody caught) shows where it came from;
// the watchdog sends SIGUSR2 to the window thread for the same.
void printStackAndAbort(int)
{
    if (__sanitizer_print_stack_trace)
        __sanitizer_print_stack_trace();
    // Without this reset abort() would raise SIGABRT into this same handler again.
    std::signal(SIGABRT, SIG_DFL);
    std::abort();
}

std::int64_t nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}

MonkeyWatchdog::MonkeyWatchdog(int limitSeconds)
    : m_limitMs(std::int64_t(limitSeconds) * 1000)
{
}

MonkeyWatchdog::~MonkeyWatchdog()
{
    stop();
}

void MonkeyWatchdog::stop()
{
    m_stop = true;
    // Not joinable if start() never ran or an earlier stop() joined, so the destructor may follow
    // an explicit stop().
    if (m_thread.joinable())
        m_thread.join();
}

void MonkeyWatchdog::start()
{
    g_windowThread = pthread_self();
    std::signal(SIGUSR2, printStackAndAbort);
    std::signal(SIGABRT, printStackAndAbort);
    // Set before the thread starts: measured from the initial 0, the first check could already be
    // past the limit.
    m_movedAt = nowMs();
    m_thread = std::thread([this] { watch(); });
}

void MonkeyWatchdog::progress(int step)
{
    m_step = step;
    m_movedAt = nowMs();
}

void MonkeyWatchdog::quitting()
{
    m_movedAt = nowMs();
    m_quitting = true;
}

void MonkeyWatchdog::watch()
{
    while (!m_stop) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        if (m_stop || nowMs() - m_movedAt.load() <= m_limitMs)
            continue;
        if (m_quitting)
            std::fprintf(stderr, "monkey: the program has not ended %lld s after the driver's quit, after step %d; "
                                 "the window thread's stack:\n",
                         static_cast<long long>(m_limitMs / 1000), m_step.load());
        else
            std::fprintf(stderr, "monkey: the driver has not made a step for %lld s, after step %d; "
                                 "the window thread's stack:\n",
                         static_cast<long long>(m_limitMs / 1000), m_step.load());
        std::fflush(stderr);
        pthread_kill(g_windowThread, SIGUSR2);
        std::this_thread::sleep_for(std::chrono::seconds(20));
        // Reached only if the signal has not ended the process within 20 s; _exit runs no exit
        // handlers, which might hang as well.
        _exit(3);
    }
}
