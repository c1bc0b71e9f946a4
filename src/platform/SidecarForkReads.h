#pragma once

#include <QByteArray>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

// The resource-fork lengths of the sidecars a folder walk meets, read on a few threads of their
// own: each read is one small read at the start of a file, and several at once keep the disk
// busy while the walk goes on listing folders. Only the walk's thread calls it.
class SidecarForkReads {
public:
    // cancel is read before every read; it must outlive this.
    explicit SidecarForkReads(const std::atomic<bool>& cancel) : m_cancel(cancel) {}
    // Drops what is still queued and waits for the threads.
    ~SidecarForkReads();
    SidecarForkReads(const SidecarForkReads&) = delete;
    SidecarForkReads& operator=(const SidecarForkReads&) = delete;

    // Queues the sidecar at path, whose size the walk saw.
    void add(const QByteArray& path, qint64 size);
    // Waits for every read queued; the lengths read so far, summed.
    std::uint64_t total();

private:
    using Read = std::pair<QByteArray, qint64>;
    void handOver();
    void startThreads();
    void work();

    const std::atomic<bool>& m_cancel;
    std::vector<Read> m_batch;             // the walk's, not yet handed over
    std::mutex m_mutex;
    std::condition_variable m_queued;      // reads queued, or stop
    std::condition_variable m_drained;     // the queue empty and no read under way
    std::deque<Read> m_queue;
    int m_underWay = 0;
    bool m_stop = false;
    std::uint64_t m_total = 0;
    std::vector<std::thread> m_threads;
};
