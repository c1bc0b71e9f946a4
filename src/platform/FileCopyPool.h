#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The file copies of a tree being built, run on a few threads of their own while the builder
// goes on making folders: each copy is a handful of system calls that mostly wait on the kernel,
// and several at once keep the disk fed. Only the builder's thread calls it. The first failure
// stops the rest: what is still queued is dropped, and finish() reports that one failure.
class FileCopyPool {
public:
    // A copy: 0, or the program's result code.
    using Copy = std::function<int()>;

    // threads 0: every copy runs on the builder's thread as it is added.
    explicit FileCopyPool(int threads = kThreads) : m_wanted(threads) {}
    // Drops what is still queued and waits for the threads.
    ~FileCopyPool();
    FileCopyPool(const FileCopyPool&) = delete;
    FileCopyPool& operator=(const FileCopyPool&) = delete;

    // Copies wait on the kernel far more than they compute: more threads than a few cores.
    static constexpr int kThreads = 8;

    // Queues a copy; waits while many are queued, so the builder stays near the copies. Nothing
    // is queued once a copy failed.
    void add(Copy copy);
    // The first failure so far, or 0; the builder stops adding on one.
    int failure();
    // Waits for every copy queued; the first failure, or 0.
    int finish();

private:
    void handOver();
    void startThreads();
    void work();
    void record(int result);

    const int m_wanted;
    std::vector<Copy> m_batch;              // the builder's, not yet handed over
    std::mutex m_mutex;
    std::condition_variable m_queued;       // copies queued, or stop
    std::condition_variable m_room;         // the queue shrank, or a copy failed
    std::condition_variable m_drained;      // the queue empty and no copy under way
    std::deque<Copy> m_queue;
    int m_underWay = 0;
    int m_failure = 0;
    bool m_stop = false;
    bool m_started = false;
    std::vector<std::thread> m_threads;
};
