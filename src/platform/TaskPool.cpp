/*
 * Runs small tasks on worker threads fed through a bounded queue. add() gathers tasks into a batch
 * without locking, handOver() moves the batch to the queue, and work() takes them off one at a
 * time. finish() must hand over the last partial batch before it waits, or those tasks would never
 * run.
 */
#include "platform/TaskPool.h"

#include "formats/ResultCodes.h"

namespace {

// Tasks handed over together, so the adding thread takes the lock once per batch, not once per task.
constexpr std::size_t kBatch = 16;
// Enough queued to keep every thread busy; an adding thread far ahead only holds memory.
constexpr std::size_t kMaxQueued = 256;

// A task that throws counts as failed; were the exception to escape, work() would end without
// lowering m_underWay and finish() would wait forever.
int run(const TaskPool::Task& task)
{
    try {
        return task();
    } catch (...) {
        return ResultCodes::kIOError;
    }
}

}

TaskPool::~TaskPool()
{
    {
        // Setting the flag under the lock keeps a worker from missing the wake-up between its
        // check and its wait.
        const std::lock_guard lock(m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_queued.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void TaskPool::add(Task task)
{
    if (failure() != 0)
        return;
    m_batch.push_back(std::move(task));
    if (m_batch.size() >= kBatch)
        handOver();
}

int TaskPool::failure()
{
    return m_failure.load(std::memory_order_acquire);
}

int TaskPool::finish()
{
    handOver();
    std::unique_lock lock(m_mutex);
    m_drained.wait(lock, [this] { return m_queue.empty() && m_underWay == 0; });
    return m_failure.load(std::memory_order_relaxed);
}

void TaskPool::handOver()
{
    if (m_batch.empty())
        return;
    startThreads();
    if (m_threads.empty()) {
        // No thread to run them: the adding thread runs them itself.
        for (const Task& task : m_batch) {
            if (failure() != 0)
                break;
            const int result = run(task);
            const std::lock_guard lock(m_mutex);
            keepFirstFailure(result);
        }
        m_batch.clear();
        return;
    }
    {
        std::unique_lock lock(m_mutex);
        // Room is checked once for the whole batch, so the queue can pass the limit: 255 queued
        // plus 16 makes 271. A failure also ends the wait, and the batch is then dropped.
        m_room.wait(lock, [this] { return failure() != 0 || m_queue.size() < kMaxQueued; });
        if (failure() == 0)
            m_queue.insert(m_queue.end(), std::make_move_iterator(m_batch.begin()), std::make_move_iterator(m_batch.end()));
    }
    m_batch.clear();
    m_queued.notify_all();
}

void TaskPool::startThreads()
{
    if (m_started)
        return;
    // Set before the attempt, so threads that could not be started are not tried again for each
    // batch.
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
        // Fewer threads, or none: the tasks still get done.
    }
}

void TaskPool::keepFirstFailure(int result)
{
    if (result == 0 || m_failure.load(std::memory_order_relaxed) != 0)
        return;
    m_failure.store(result, std::memory_order_release);
    m_queue.clear();
    m_room.notify_all();
}

void TaskPool::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_queued.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop)
            return;
        const Task task = std::move(m_queue.front());
        m_queue.pop_front();
        // Counted under the same lock that took the task off the queue; otherwise finish() could
        // see an empty queue and return while the task had yet to run.
        ++m_underWay;
        lock.unlock();
        m_room.notify_one();
        const int result = run(task);
        lock.lock();
        // Recorded before the count drops, so finish() cannot wake without seeing this failure.
        keepFirstFailure(result);
        if (--m_underWay == 0 && m_queue.empty())
            m_drained.notify_all();
    }
}
