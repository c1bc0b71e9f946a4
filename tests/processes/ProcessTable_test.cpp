/*
 * Checks what the process table reads from the live system against the answers the kernel gives
 * the test itself: getpid, getppid and the target of /proc/self/exe.
 */
#include "processes/ProcessTable.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

TEST(ProcessTableReal, ReadsThisProcessFromProc)
{
    ProcessTable& table = ProcessTable::current();
    EXPECT_EQ(table.currentPid(), qint64(getpid()));
    ProcessRecord record;
    ASSERT_TRUE(table.record(getpid(), record));
    EXPECT_FALSE(record.name.isEmpty());
    EXPECT_EQ(record.launcherPid, qint64(getppid()));
    EXPECT_EQ(record.executable, QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    EXPECT_GT(record.launchTicks, 0);
    EXPECT_LE(record.launchTicks, table.tickCount());
    // Pid 0 has no record, yet it is accepted as the place to start from: nextPid(0) gives a pid
    // above it.
    EXPECT_FALSE(table.record(0, record));
    EXPECT_GT(table.nextPid(0), 0);
    bool visible = false;
    EXPECT_TRUE(table.isVisible(getpid(), visible));
    EXPECT_TRUE(visible);   // no window shown, nothing minimised
}

}
