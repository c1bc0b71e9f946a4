#include "platform/FreedMemory.h"

#include <QCoreApplication>
#include <QPointer>

#include <malloc.h>
#include <time.h>

#include <thread>

namespace {

qint64 processTimeNs()
{
    timespec used{};
    if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used) != 0)
        return 0;
    return qint64(used.tv_sec) * 1'000'000'000 + used.tv_nsec;
}

// The walk of every heap's free space, which hands its whole pages back: on a thread of its
// own, so the window's thread is not held by it.
void trimHeaps()
{
    try {
        std::thread([] { malloc_trim(0); }).detach();
    } catch (...) {
        // No thread to be had: the pages wait for the next quiet moment.
    }
}

}

void FreedMemory::setUp()
{
    // Fixed values also stop glibc from raising them as big blocks are freed: after a 20 MB
    // text, every block up to 20 MB would otherwise come from a heap that keeps it when freed.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptTopBytes);
    // Every thread that allocates would otherwise get a heap of its own, up to eight per core:
    // the player's, the decoders' and the workers' each keep pages of their own in use.
    mallopt(M_ARENA_MAX, kHeaps);
}

FreedMemory& FreedMemory::shared()
{
    // Owned by the application, so its timer never outlives the event loop.
    static QPointer<FreedMemory> instance;
    if (instance.isNull())
        instance = new FreedMemory(&trimHeaps, &processTimeNs, QCoreApplication::instance());
    return *instance;
}

FreedMemory::FreedMemory(GiveBack giveBack, ProcessTime processTime, QObject* parent)
    : QObject(parent)
    , m_giveBack(std::move(giveBack))
    , m_processTime(std::move(processTime))
{
    m_quiet.setPeriod(kQuietMs);
    m_quiet.onAction = [this] { look(); };
}

void FreedMemory::giveBackSoon()
{
    // Restarted: while displays follow each other nothing is walked.
    m_usedBefore = m_processTime();
    m_quiet.setMode(Timer::ModeSingle);
}

void FreedMemory::look()
{
    const qint64 used = m_processTime() - m_usedBefore;
    if (used > qint64(kQuietMs * kQuietShare * 1'000'000)) {
        // Still at work (a long document coming in, a movie playing): looked at again later.
        giveBackSoon();
        return;
    }
    m_giveBack();
}
