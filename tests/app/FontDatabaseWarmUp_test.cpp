#include "app/FontDatabaseWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

// The list read on the warm-up's thread is the one the window's thread then finds; a warm-up
// dropped at once still waits for its thread (the sanitizers watch both).
TEST(FontDatabaseWarmUpTest, ReadsTheListTheWindowsThreadSeesAndWaitsWhenDropped)
{
    { FontDatabaseWarmUp dropped; }

    FontDatabaseWarmUp warmUp;
    const QStringList seen = QFontDatabase::families();   // may wait for the thread's read
    const int families = warmUp.wait();
    EXPECT_GT(families, 0);
    EXPECT_EQ(families, seen.size());
    EXPECT_EQ(warmUp.wait(), families);
}

}
