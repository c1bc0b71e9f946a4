#pragma once

#include "platform/OwnMappings.h"
#include "platform/Timer.h"

#include <QObject>

#include <functional>

// Memory the program frees goes back to the system. glibc keeps what a process freed for its
// next allocations: the free top of each thread's heap, up to a threshold that rises with every
// big block freed, and every free page between the blocks still in use. setUp fixes the
// thresholds, so a heap's free top goes back as it is freed and a big block is a mapping of its
// own, unmapped when freed, and caps the heaps the threads share. The free pages between blocks
// go back at a quiet moment after the program let go of something big (the item it showed): a
// walk of every heap holds each heap's lock while it lasts, which work under way (a long
// document coming in) would wait for.
class FreedMemory : public QObject {
    Q_OBJECT
public:
    // Blocks of this size and more are mappings of their own; a heap keeps at most this much
    // free at its top.
    static constexpr int kOwnMappingBytes = int(OwnMappings::kBytes);
    static constexpr int kKeptTopBytes = 1 << 20;
    // Heaps the threads share.
    static constexpr int kHeaps = 4;
    // Quiet: no further call of giveBackSoon for this long, and the process used at most
    // kQuietShare of a processor meanwhile.
    static constexpr int kQuietMs = 1000;
    static constexpr double kQuietShare = 0.1;

    // What hands the pages back, and the processor time the process has used so far (ns).
    using GiveBack = std::function<void()>;
    using ProcessTime = std::function<qint64()>;

    // Once, first thing in the process.
    static void setUp();
    // The program's own, which trims the allocator's heaps on a thread of its own.
    static FreedMemory& shared();

    FreedMemory(GiveBack giveBack, ProcessTime processTime, QObject* parent = nullptr);

    // What a display held was let go: the free pages go back at the next quiet moment.
    // Called on the window thread.
    void giveBackSoon();

private:
    void look();

    GiveBack m_giveBack;
    ProcessTime m_processTime;
    Timer m_quiet;
    qint64 m_usedBefore = 0;
};
