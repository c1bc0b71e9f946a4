/*
 * Fills stamps from statx or from a stat answer already in hand. Both fieldsOf overloads give the
 * same fields in the same form, so their results can be compared. A stamp looks at the item first
 * and goes on to its link target and sidecar only when the item is there.
 */
#include "items/ItemStamp.h"

#include "items/Sidecar.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

ItemStamp::Fields ItemStamp::fieldsOf(const QByteArray& path, bool followLinks)
{
    const int flags = followLinks ? 0 : AT_SYMLINK_NOFOLLOW;
    ItemStamp::Fields fields;
    struct statx info {};
    // An empty path or a failing statx leaves the default fields: exists false, all numbers zero.
    if (path.isEmpty() || statx(AT_FDCWD, path.constData(), flags, STATX_BASIC_STATS, &info) != 0)
        return fields;
    fields.exists = true;
    fields.device = (std::uint64_t(info.stx_dev_major) << 32) | info.stx_dev_minor;
    fields.inode = info.stx_ino;
    fields.mtimeSec = info.stx_mtime.tv_sec;
    fields.mtimeNsec = info.stx_mtime.tv_nsec;
    fields.ctimeSec = info.stx_ctime.tv_sec;
    fields.ctimeNsec = info.stx_ctime.tv_nsec;
    fields.size = std::int64_t(info.stx_size);
    return fields;
}

ItemStamp::Fields ItemStamp::fieldsOf(const struct stat& status)
{
    ItemStamp::Fields fields;
    fields.exists = true;
    // As statx gives the device: major and minor apart.
    fields.device = (std::uint64_t(major(status.st_dev)) << 32) | minor(status.st_dev);
    fields.inode = status.st_ino;
    fields.mtimeSec = status.st_mtim.tv_sec;
    fields.mtimeNsec = std::uint32_t(status.st_mtim.tv_nsec);
    fields.ctimeSec = status.st_ctim.tv_sec;
    fields.ctimeNsec = std::uint32_t(status.st_ctim.tv_nsec);
    fields.size = std::int64_t(status.st_size);
    return fields;
}

ItemStamp ItemStamp::of(const QByteArray& path)
{
    ItemStamp stamp;
    stamp.own = fieldsOf(path, false);
    // A sidecar left without its item therefore does not show in the stamp.
    if (!stamp.own.exists)
        return stamp;
    // For a dangling link this look fails, so target.exists is false while own.exists stays true.
    stamp.target = fieldsOf(path, true);
    stamp.sidecar = fieldsOf(Sidecar::pathOf(path), false);
    return stamp;
}
