#include "platform/FakeTimerClock.h"
#include "platform/FreedMemory.h"

#include <gtest/gtest.h>

// The free pages go back once displays stop following each other: one walk of the heaps per
// quiet moment, none while the user steps through items.
TEST(FreedMemory, GivesBackOnceTheDisplaysHaveBeenQuietForAWhile)
{
    FakeTimerClock clock;
    int givenBack = 0;
    FreedMemory::setGiveBack([&] { ++givenBack; });

    for (int step = 0; step < 5; ++step) {
        FreedMemory::giveBackSoon();
        clock.advance(FreedMemory::kQuietMs / 2);
    }
    EXPECT_EQ(givenBack, 0);
    clock.advance(FreedMemory::kQuietMs / 2);
    EXPECT_EQ(givenBack, 1);
    clock.advance(10 * FreedMemory::kQuietMs);
    EXPECT_EQ(givenBack, 1);

    FreedMemory::giveBackSoon();
    clock.advance(FreedMemory::kQuietMs);
    EXPECT_EQ(givenBack, 2);
    FreedMemory::setGiveBack({});
}
