#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Small disk tasks (a tree's file copies, a walk's sidecar reads) run on a few threads of their
// own while the one thread that adds them goes on: each task is a handful of system calls that
// mostly wait on the kernel, and several at once keep the disk fed. Only the adding thread calls
// it. The first failure stops the rest: what is still queued is dropped, and finish() reports
// that one failure.
class TaskPool {
public:
    // A task: 0, or the program's result code.
    using Task = std::function<int()>;

    // threads 0: every task runs on the adding thread as it is added.
    explicit TaskPool(int threads = kThreads) : m_wanted(threads) {}
    // Drops what is still queued and waits for the threads.
    ~TaskPool();
    TaskPool(const TaskPool&) = delete;
    TaskPool& operator=(const TaskPool&) = delete;

    // Tasks wait on the kernel far more than they compute: more threads than a few cores.
    static constexpr int kThreads = 8;

    // Queues a task; waits while many are queued, so the adding thread stays near the tasks.
    // Nothing is queued once a task failed.
    void add(Task task);
    // The first failure so far, or 0; the adding thread stops on one.
    int failure();
    // Waits for every task queued; the first failure, or 0.
    int finish();

private:
    void handOver();
    void startThreads();
    void work();
    // The first failure stays; what is queued is dropped and the adding thread woken. Under the lock.
    void keepFirstFailure(int result);

    const int m_wanted;
    std::vector<Task> m_batch;              // the adding thread's, not yet handed over
    std::mutex m_mutex;
    std::condition_variable m_queued;       // tasks queued, or stop
    std::condition_variable m_room;         // the queue shrank, or a task failed
    std::condition_variable m_drained;      // the queue empty and no task under way
    std::deque<Task> m_queue;
    int m_underWay = 0;
    // Written under the lock; read without it on every add.
    std::atomic<int> m_failure{0};
    bool m_stop = false;
    bool m_started = false;
    std::vector<std::thread> m_threads;
};
