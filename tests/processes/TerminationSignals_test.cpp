/*
 * Raises real termination signals in the test process and checks that the watcher delivers them in
 * order and gives up its handlers when destroyed.
 */
#include "processes/TerminationSignals.h"

#include "support/Serving.h"

#include <QList>

#include <csignal>

#include <gtest/gtest.h>

namespace {

TEST(TerminationSignals, ReachTheMainLoopAsASignalAndGetTheirDefaultBack)
{
    QList<int> received;
    {
        TerminationSignals watched;
        // Has to stop here on failure: with the default actions in place, the raises below would
        // end the test process.
        ASSERT_TRUE(watched.isActive());
        QObject::connect(&watched, &TerminationSignals::received, [&](int number) { received << number; });
        // A second instance leaves the signals to the first.
        TerminationSignals second;
        EXPECT_FALSE(second.isActive());

        ASSERT_EQ(std::raise(SIGTERM), 0);
        ASSERT_EQ(std::raise(SIGINT), 0);
        ASSERT_EQ(std::raise(SIGHUP), 0);
        EXPECT_TRUE(Serving::waitUntil([&] { return received.size() == 3; }));
    }
    EXPECT_EQ(received, QList<int>({SIGTERM, SIGINT, SIGHUP}));

    // A null new action only queries the handler.
    struct sigaction now = {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}
