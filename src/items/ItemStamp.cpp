#include "items/ItemStamp.h"

#include "items/Sidecar.h"

#include <fcntl.h>
#include <sys/stat.h>

ItemStamp::Fields ItemStamp::fieldsOf(const QByteArray& path, bool followLinks)
{
    const int flags = followLinks ? 0 : AT_SYMLINK_NOFOLLOW;
    ItemStamp::Fields fields;
    struct statx info {};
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

ItemStamp ItemStamp::of(const QByteArray& path)
{
    ItemStamp stamp;
    stamp.own = fieldsOf(path, false);
    if (!stamp.own.exists)
        return stamp;
    stamp.target = fieldsOf(path, true);
    stamp.sidecar = fieldsOf(Sidecar::pathOf(path), false);
    return stamp;
}
