/*
 * Gathers copies into batches on the builder's thread and passes them through a bounded queue to
 * worker threads. The queue, the count under way, the first failure and the stop flag share one
 * mutex, which is released while a copy runs. finish() must come before destruction if the last
 * copies matter, since the destructor drops both the queue and a partial batch.
 */
#include "platform/FileCopyPool.h"

#include "formats/ResultCodes.h"

namespace {

// Copies handed over together, so the builder takes the lock once per batch, not once per file.
constexpr std::size_t kBatch = 16;
// Enough queued to keep every thread busy; a builder far ahead only holds memory.
constexpr std::size_t kMaxQueued = 256;

int run(const FileCopyPool::Copy& copy)
{
    try {
        return copy();
    } catch (...) {
        // An exception becomes a result code, so a worker still lowers its count and finish() does
        // not wait forever.
        return ResultCodes::kIOError;
    }
}

}

FileCopyPool::~FileCopyPool()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_queued.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void FileCopyPool::add(Copy copy)
{
    if (failure() != 0)
        return;
    m_batch.push_back(std::move(copy));
    if (m_batch.size() >= kBatch)
        handOver();
}

int FileCopyPool::failure()
{
    const std::lock_guard lock(m_mutex);
    return m_failure;
}

int FileCopyPool::finish()
{
    // A batch below kBatch is still with the builder: after 20 copies, 16 have been handed over
    // and the last 4 go now.
    handOver();
    std::unique_lock lock(m_mutex);
    // An empty queue is not enough, because a copy already taken from it may still be running and
    // may yet fail.
    m_drained.wait(lock, [this] { return m_queue.empty() && m_underWay == 0; });
    return m_failure;
}

void FileCopyPool::handOver()
{
    if (m_batch.empty())
        return;
    startThreads();
    if (m_threads.empty()) {
        // No thread to copy them: the builder copies them itself.
        for (const Copy& copy : m_batch) {
            if (failure() != 0)
                break;
            record(run(copy));
        }
        m_batch.clear();
        return;
    }
    {
        std::unique_lock lock(m_mutex);
        // Room is checked once per batch, so the queue can grow to 255 + 16 = 271 copies. A
        // failure also ends the wait, and the batch is then dropped.
        m_room.wait(lock, [this] { return m_failure != 0 || m_queue.size() < kMaxQueued; });
        if (m_failure == 0)
            m_queue.insert(m_queue.end(), std::make_move_iterator(m_batch.begin()), std::make_move_iterator(m_batch.end()));
    }
    m_batch.clear();
    m_queued.notify_all();
}

void FileCopyPool::startThreads()
{
    if (m_started)
        return;
    // Set before the attempt, so threads that could not be started are not tried again.
    m_started = true;
    try {
        for (int i = 0; i < m_wanted; ++i)
            m_threads.emplace_back([this] {
                try {
                    work();
                } catch (...) {
                }
            });
    } catch (...) {
        // Fewer threads, or none: the copies still get done.
    }
}

void FileCopyPool::record(int result)
{
    const std::lock_guard lock(m_mutex);
    if (result != 0 && m_failure == 0) {
        m_failure = result;
        m_queue.clear();
    }
}

void FileCopyPool::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_queued.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop)
            return;
        const Copy copy = std::move(m_queue.front());
        m_queue.pop_front();
        ++m_underWay;
        lock.unlock();
        m_room.notify_one();
        const int result = run(copy);
        lock.lock();
        if (result != 0 && m_failure == 0) {
            m_failure = result;
            m_queue.clear();
            m_room.notify_all();
        }
        if (--m_underWay == 0 && m_queue.empty())
            m_drained.notify_all();
    }
}
