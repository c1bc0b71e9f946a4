/*
 * Sums sidecar fork lengths, the first ones on the caller's thread and later ones in batches on
 * the pool.
 */
#include "items/SidecarForkReads.h"

#include "items/Sidecar.h"

#include <fcntl.h>

void SidecarForkReads::add(const QByteArray& path, qint64 size)
{
    if (m_readHere < kReadHere) {
        ++m_readHere;
        if (!m_cancel.load(std::memory_order_relaxed))
            m_total += Sidecar::resourceForkLengthAt(AT_FDCWD, path, size);
        return;
    }
    m_pending.emplace_back(path, size);
    // The 65th sidecar is the first to be queued, and the 80th fills the first batch of 16.
    if (m_pending.size() >= kPerTask)
        handOver();
}

void SidecarForkReads::handOver()
{
    if (m_pending.empty())
        return;
    m_reads.add([this, sidecars = std::move(m_pending)] {
        std::uint64_t sum = 0;
        for (const auto& [path, size] : sidecars) {
            if (m_cancel.load(std::memory_order_relaxed))
                break;
            sum += Sidecar::resourceForkLengthAt(AT_FDCWD, path, size);
        }
        m_total += sum;
        return 0;
    });
    // A moved-from vector has no promised content, so it is emptied before reuse.
    m_pending.clear();
}

std::uint64_t SidecarForkReads::total()
{
    handOver();
    m_reads.finish();
    return m_total.load();
}
