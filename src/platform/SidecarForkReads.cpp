#include "platform/SidecarForkReads.h"

#include "platform/Sidecar.h"

#include <fcntl.h>

namespace {

// Enough reads at once to keep a disk's queue full; more only add threads.
constexpr int kReaders = 4;
// Reads handed over together, so the walk takes the lock once per batch, not once per sidecar.
constexpr std::size_t kBatch = 32;

}

SidecarForkReads::~SidecarForkReads()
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

void SidecarForkReads::add(const QByteArray& path, qint64 size)
{
    m_batch.emplace_back(path, size);
    if (m_batch.size() >= kBatch)
        handOver();
}

std::uint64_t SidecarForkReads::total()
{
    handOver();
    std::unique_lock lock(m_mutex);
    m_drained.wait(lock, [this] { return m_queue.empty() && m_underWay == 0; });
    return m_total;
}

void SidecarForkReads::handOver()
{
    if (m_batch.empty())
        return;
    startThreads();
    if (m_threads.empty()) {
        // No thread to read them: the walk reads them itself.
        std::uint64_t sum = 0;
        for (const auto& [path, size] : m_batch) {
            if (!m_cancel.load(std::memory_order_relaxed))
                sum += Sidecar::resourceForkLengthAt(AT_FDCWD, path, size);
        }
        m_batch.clear();
        const std::lock_guard lock(m_mutex);
        m_total += sum;
        return;
    }
    {
        const std::lock_guard lock(m_mutex);
        m_queue.insert(m_queue.end(), std::make_move_iterator(m_batch.begin()), std::make_move_iterator(m_batch.end()));
    }
    m_batch.clear();
    m_queued.notify_all();
}

void SidecarForkReads::startThreads()
{
    if (!m_threads.empty())
        return;
    try {
        for (int i = 0; i < kReaders; ++i)
            m_threads.emplace_back([this] {
                try {
                    work();
                } catch (...) {
                }
            });
    } catch (...) {
        // Fewer threads, or none: the reads still get done.
    }
}

void SidecarForkReads::work()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_queued.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_stop)
            return;
        const Read read = std::move(m_queue.front());
        m_queue.pop_front();
        ++m_underWay;
        lock.unlock();
        std::uint64_t length = 0;
        try {
            if (!m_cancel.load(std::memory_order_relaxed))
                length = Sidecar::resourceForkLengthAt(AT_FDCWD, read.first, read.second);
        } catch (...) {
        }
        lock.lock();
        m_total += length;
        if (--m_underWay == 0 && m_queue.empty())
            m_drained.notify_all();
    }
}
