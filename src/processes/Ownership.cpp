/*
 * Reads an item's owner, group and permission bits with one statx call, and tells the effective
 * user and the groups of this process. Nothing is cached, so each call asks the system again.
 */
#include "processes/Ownership.h"

#include "formats/ResultCodes.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace Ownership {

int read(const FolderItem& item, Rights& out)
{
    if (item.isNil())
        return ResultCodes::kFileNotFound;
    struct statx info {};
    if (::statx(AT_FDCWD, item.nativePath().constData(), AT_SYMLINK_NOFOLLOW,
                STATX_UID | STATX_GID | STATX_MODE, &info) != 0)
        return ResultCodes::fromErrno(errno);
    // A filesystem may leave out fields it was asked for; stx_mask names those really filled in.
    if ((info.stx_mask & (STATX_UID | STATX_GID | STATX_MODE)) != (STATX_UID | STATX_GID | STATX_MODE))
        return ResultCodes::kIOError;
    out = {info.stx_uid, info.stx_gid, info.stx_mode & 07777u};
    return 0;
}

unsigned currentUserID()
{
    return ::geteuid();
}

QList<unsigned> currentGroupIDs()
{
    QList<unsigned> groups{::getegid()};
    const int count = ::getgroups(0, nullptr);
    if (count <= 0)
        return groups;
    std::vector<gid_t> list(static_cast<size_t>(count));
    const int got = ::getgroups(count, list.data());
    for (int i = 0; i < got; ++i) {
        // getgroups may or may not list the effective group, which is already first here.
        if (!groups.contains(list[static_cast<size_t>(i)]))
            groups << list[static_cast<size_t>(i)];
    }
    return groups;
}

}
