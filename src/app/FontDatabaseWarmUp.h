#pragma once

#include <atomic>
#include <thread>

// Reads the system's font list on a thread of its own while the start-up builds its windows, so
// the first text laid out on the window's thread finds the list there (or waits for the rest of
// it) instead of parsing every font configuration file itself. Destroying it waits for the thread.
class FontDatabaseWarmUp {
public:
    // Needs the application object; starts at once.
    FontDatabaseWarmUp();
    ~FontDatabaseWarmUp();
    FontDatabaseWarmUp(const FontDatabaseWarmUp&) = delete;
    FontDatabaseWarmUp& operator=(const FontDatabaseWarmUp&) = delete;

    // Blocks until the list is read; answers how many font families it holds.
    int wait();

private:
    std::atomic<int> m_families{0};
    std::thread m_thread;
};
