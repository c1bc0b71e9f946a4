/*
 * Checks which lines of the kernel's mount table count as volumes, first on a fixed text and then
 * on the running system. The fixed text goes through parse() and covers filtering, escapes and
 * stacked mounts. The live tests call volumes(), which must put "/" first and must notice changes
 * between two calls. The last one works in a child process with its own namespaces, so its mount
 * does not touch the host.
 */
#include "items/MountTable.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

TEST(MountTable, KeepsDisksAndLeavesOutTheKernelsOwnFileSystems)
{
    // The optional fields before the lone "-" vary from none to two here (shared:5 master:1), so
    // the file system type has to be found from the dash and not by column. The escape \040 is
    // octal for 32, a blank. A tmpfs is dropped at /dev/shm and /run/user/1000 but kept at /tmp,
    // so the type alone does not decide.
    const QByteArray mountinfo =
        "21 27 0:20 / /proc rw,relatime - proc proc rw\n"
        "22 27 0:21 / /sys rw,relatime - sysfs sysfs rw\n"
        "25 23 0:23 / /dev/shm rw,relatime - tmpfs tmpfs rw\n"
        "27 1 254:0 / / rw,relatime shared:1 - ext4 /dev/vda rw\n"
        "40 27 0:40 / /run/user/1000 rw - tmpfs tmpfs rw\n"
        "41 27 8:17 / /run/media/me/USB\\040STICK rw - vfat /dev/sdb1 rw\n"
        "42 27 0:41 / /tmp rw shared:5 master:1 - tmpfs tmpfs rw\n"
        "43 27 8:2 / /home rw - ext4 /dev/sda2 rw\n"
        "44 27 8:3 / /home rw - xfs /dev/sda3 rw\n"
        "garbage line\n"
        "45 27 0:42 / /sys/fs/cgroup rw - cgroup2 cgroup2 rw\n";
    const QList<MountTable::Mount> mounts = MountTable::parse(mountinfo);
    QList<QByteArray> points;
    for (const MountTable::Mount& m : mounts)
        points.append(m.mountPoint);
    EXPECT_EQ(points, (QList<QByteArray>{"/", "/run/media/me/USB STICK", "/tmp", "/home"}));
    EXPECT_EQ(mounts.last().fileSystemType, "xfs");      // the later mount hides the earlier
    // The id is the first field of the line for "/", not the parent id that follows it.
    EXPECT_EQ(mounts.first().mountId, 27);
}

TEST(MountTable, TheStartupVolumeComesFirst)
{
    const QList<MountTable::Mount> volumes = MountTable::volumes();
    ASSERT_FALSE(volumes.isEmpty());
    EXPECT_EQ(volumes.first().mountPoint, "/");
}

namespace {

bool lists(const QList<MountTable::Mount>& volumes, const QByteArray& mountPoint)
{
    for (const MountTable::Mount& m : volumes)
        if (m.mountPoint == mountPoint)
            return true;
    return false;
}

}

// The table is kept between calls: a mount and an unmount made meanwhile must still show. Needs a
// mount namespace of its own (exit 77 where the system gives none, e.g. a locked-down container).
TEST(MountTable, AMountAndAnUnmountShowAtTheNextCall)
{
    // The threadsafe style starts the test binary anew for the child instead of only forking. That
    // matters because unshare with CLONE_NEWUSER fails in a process with more than one thread.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // MS_PRIVATE on the whole tree keeps the mount from spreading to other namespaces. The child
    // reports by exit code: 0 when the folder was listed just while mounted, 1 when it was not, 3
    // when no folder could be made. The results are gathered first and judged last, so the mount
    // and folder are removed in either case.
    EXPECT_EXIT(
        {
            if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0
                || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
                std::_Exit(77);
            char folder[] = "/tmp/mounttableXXXXXX";
            if (!::mkdtemp(folder))
                std::_Exit(3);
            const QByteArray point(folder);
            const bool before = lists(MountTable::volumes(), point);
            if (::mount("none", folder, "tmpfs", 0, "size=64k") != 0)
                std::_Exit(77);
            const bool mounted = lists(MountTable::volumes(), point);
            ::umount(folder);
            const bool after = lists(MountTable::volumes(), point);
            ::rmdir(folder);
            std::_Exit(!before && mounted && !after ? 0 : 1);
        },
        [](int status) { return WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 77); },
        "");
}
