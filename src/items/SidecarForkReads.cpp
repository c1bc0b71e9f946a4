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
    m_reads.add([this, path, size] {
        if (!m_cancel.load(std::memory_order_relaxed))
            m_total += Sidecar::resourceForkLengthAt(AT_FDCWD, path, size);
        return 0;
    });
}

std::uint64_t SidecarForkReads::total()
{
    m_reads.finish();
    return m_total.load();
}
