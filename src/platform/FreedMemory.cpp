#include "platform/FreedMemory.h"

#include "platform/Timer.h"

#include <QCoreApplication>
#include <QPointer>

#include <malloc.h>

#include <thread>

namespace FreedMemory {
namespace {

GiveBack& giveBack()
{
    static GiveBack installed;
    return installed;
}

Timer& quietTimer()
{
    // Owned by the application, so it never outlives the event loop.
    static QPointer<Timer> timer;
    if (timer.isNull()) {
        timer = new Timer(QCoreApplication::instance());
        timer->setPeriod(kQuietMs);
        timer->onAction = [] {
            try {
                if (const GiveBack& own = giveBack())
                    own();
                else
                    // The trim walks every heap's free space and hands back its whole pages:
                    // on a thread of its own, so the window's thread is not held by it.
                    std::thread([] { malloc_trim(0); }).detach();
            } catch (...) {
                // No thread to be had: the pages wait for the next quiet moment.
            }
        };
    }
    return *timer;
}

}

void setUp()
{
    // Fixed values also stop glibc from raising them as big blocks are freed: after a 20 MB
    // text, every block up to 20 MB would otherwise come from a heap that keeps it when freed.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    mallopt(M_TRIM_THRESHOLD, kKeptTopBytes);
}

void giveBackSoon()
{
    // Restarted: while displays follow each other nothing is walked.
    quietTimer().setMode(Timer::ModeSingle);
}

void setGiveBack(GiveBack own)
{
    giveBack() = std::move(own);
}

}
