#include "platform/FakeTimerClock.h"
#include "platform/FreedMemory.h"

#include <gtest/gtest.h>

// The free pages go back at a quiet moment: once the displays stopped following each other and
// the program stopped working, never while the user steps through items or a long document
// comes in, since the walk of a heap holds its lock while it lasts.
TEST(FreedMemory, GivesBackAtAQuietMomentOnly)
{
    FakeTimerClock clock;
    int givenBack = 0;
    qint64 processTime = 0;
    FreedMemory memory([&] { ++givenBack; }, [&] { return processTime; });
    const qint64 busySecond = FreedMemory::kQuietMs * 1'000'000;

    // Displays half a second apart.
    for (int step = 0; step < 5; ++step) {
        memory.giveBackSoon();
        clock.advance(FreedMemory::kQuietMs / 2);
    }
    EXPECT_EQ(givenBack, 0);
    // Then a load that keeps a processor busy for three seconds.
    for (int second = 0; second < 3; ++second) {
        processTime += busySecond;
        clock.advance(FreedMemory::kQuietMs);
        EXPECT_EQ(givenBack, 0);
    }
    clock.advance(FreedMemory::kQuietMs);
    EXPECT_EQ(givenBack, 1);
    clock.advance(10 * FreedMemory::kQuietMs);
    EXPECT_EQ(givenBack, 1);
}
