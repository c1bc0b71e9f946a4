#pragma once

#include "platform/TaskPool.h"

#include <QByteArray>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The resource-fork lengths of the sidecars a folder walk meets, read on a few threads of their
// own: each read is one small read at the start of a file, and several at once keep the disk
// busy while the walk goes on listing folders. Only the walk's thread calls it.
class SidecarForkReads {
public:
    // cancel is read before every read; it must outlive this.
    explicit SidecarForkReads(const std::atomic<bool>& cancel) : m_cancel(cancel) {}

    // Queues the sidecar at path, whose size the walk saw.
    void add(const QByteArray& path, qint64 size);
    // Waits for every read queued; the lengths read so far, summed.
    std::uint64_t total();

private:
    void handOver();

    // Enough reads at once to keep a disk's queue full; more only add threads.
    static constexpr int kReaders = 4;
    // The first few are read on the walk's thread: for a folder with a handful of sidecars,
    // starting the readers and waiting for them costs more than the reads.
    static constexpr int kReadHere = 64;
    // Sidecars read by one task: a read is a few microseconds, and a task each kept the readers
    // waking and taking the pool's lock more than reading.
    static constexpr std::size_t kPerTask = 16;

    const std::atomic<bool>& m_cancel;
    std::atomic<std::uint64_t> m_total{0};
    int m_readHere = 0;
    std::vector<std::pair<QByteArray, qint64>> m_pending;   // path and size, not yet handed over
    // Last: on destruction it drops what is queued and waits for the reads under way, which
    // use the members above.
    TaskPool m_reads{kReaders};
};
