#include "platform/TaskPool.h"

#include "formats/ResultCodes.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

// The ways tasks can end; each is run with the adding thread running them alone and with threads.
struct PoolCase {
    const char* name;
    int tasks;
    int failAt;           // the task that fails, -1 for none
    int failAgainAt;      // a later one that fails too, -1 for none
    bool throws;          // the failing task throws instead of returning a code
    int expected;
};

const PoolCase kPoolCases[] = {
    {"all succeed", 1000, -1, -1, false, 0},
    {"one fails", 1000, 10, -1, false, ResultCodes::kParamErr},
    {"two fail", 1000, 10, 11, false, ResultCodes::kParamErr},
    {"the last fails", 1000, 999, -1, false, ResultCodes::kParamErr},
    {"one throws", 1000, 500, -1, true, ResultCodes::kIOError},
};

}

TEST(TaskPoolTest, RunsEveryTaskOrStopsAtTheFirstFailure)
{
    for (const int threads : {0, 1, TaskPool::kThreads}) {
        for (const PoolCase& c : kPoolCases) {
            SCOPED_TRACE(std::string(c.name) + ", threads " + std::to_string(threads));
            std::atomic<int> ran{0};
            std::atomic<int> failures{0};
            int result = 0;
            {
                TaskPool pool(threads);
                for (int i = 0; i < c.tasks; ++i) {
                    pool.add([&, i] {
                        ++ran;
                        if (i == c.failAt && c.throws)
                            throw std::runtime_error("task");
                        if (i == c.failAt || i == c.failAgainAt) {
                            ++failures;
                            return i == c.failAt ? ResultCodes::kParamErr : ResultCodes::kDiskFull;
                        }
                        return 0;
                    });
                }
                result = pool.finish();
                // Once every task has ended, nothing runs any more.
                const int settled = ran.load();
                pool.add([&] { ++ran; return 0; });
                EXPECT_EQ(pool.finish(), result);
                EXPECT_EQ(ran.load(), c.expected == 0 ? settled + 1 : settled);
            }
            if (c.failAgainAt >= 0 && failures.load() > 1 && threads > 0) {
                // Both ran at once on two threads: either may be the one reported, but only one is.
                EXPECT_TRUE(result == ResultCodes::kParamErr || result == ResultCodes::kDiskFull);
            } else {
                EXPECT_EQ(result, c.expected);
            }
            if (c.expected == 0) {
                EXPECT_EQ(ran.load(), c.tasks + 1);
            } else if (threads == 0) {
                EXPECT_EQ(ran.load(), c.failAt + 1);   // alone, the adding thread stops at the failure
            }
        }
    }
}
