#pragma once

#include "items/TreeSize.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

// One background count of the Size row: owns its items, its sums and its cancel flag, and walks
// the items on a thread of its own. Its last act there is to keep its result and call wake,
// which must only queue a call for the window's thread; that thread then takes the result.
// Destroying it cancels the walk and waits for the thread.
class FolderitemcounterThread {
public:
    struct Result {
        TreeSize sums;
        bool cancelled = false;      // or failed: no figures to show
    };

    FolderitemcounterThread(QList<QByteArray> farray, std::uint64_t myticks, std::function<void()> wake);
    ~FolderitemcounterThread();
    FolderitemcounterThread(const FolderitemcounterThread&) = delete;
    FolderitemcounterThread& operator=(const FolderitemcounterThread&) = delete;

    void Run();                       // starts the thread
    void Cancel() { mycancel.store(true, std::memory_order_relaxed); }
    std::uint64_t startStamp() const { return myticks; }
    // False while the count runs; then its result, once the thread has left it.
    bool takeResult(Result& out);

private:
    Result count();

    const QList<QByteArray> farray;   // native paths; empty entries are skipped
    const std::uint64_t myticks;      // the stamp this count was started with
    const std::function<void()> m_wake;
    std::atomic<bool> mycancel{false};
    Result m_result;                  // written by the thread before it sets m_ended, never after
    std::atomic<bool> m_ended{false};
    std::thread m_thread;
};
