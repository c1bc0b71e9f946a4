#include "items/MountTable.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <string_view>

namespace MountTable {

namespace {

// File systems that hold no user files.
constexpr std::string_view kPseudoFileSystems[] = {
    "proc", "sysfs", "devpts", "devtmpfs", "cgroup", "cgroup2", "securityfs", "pstore", "bpf",
    "debugfs", "tracefs", "mqueue", "hugetlbfs", "configfs", "fusectl", "binfmt_misc", "autofs",
    "efivarfs", "nsfs", "selinuxfs", "rpc_pipefs", "nfsd", "fuse.gvfsd-fuse", "fuse.portal",
};

// Memory file systems below these folders are the system's bookkeeping, not disks.
constexpr std::string_view kSystemFolders[] = {"/dev", "/proc", "/sys", "/run"};

bool isPseudo(const QByteArray& type)
{
    const std::string_view name(type.constData(), static_cast<size_t>(type.size()));
    return std::find(std::begin(kPseudoFileSystems), std::end(kPseudoFileSystems), name)
        != std::end(kPseudoFileSystems);
}

bool isUnder(const QByteArray& path, std::string_view folder)
{
    const QByteArray prefix(folder.data(), static_cast<qsizetype>(folder.size()));
    return path == prefix || path.startsWith(prefix + '/');
}

bool isSystemMemoryMount(const Mount& mount)
{
    if (mount.fileSystemType != "tmpfs" && mount.fileSystemType != "ramfs")
        return false;
    if (isUnder(mount.mountPoint, "/run/media"))
        return false;
    return std::any_of(std::begin(kSystemFolders), std::end(kSystemFolders),
                       [&](std::string_view folder) { return isUnder(mount.mountPoint, folder); });
}

// mountinfo writes space, tab, newline and backslash as \ooo.
QByteArray unescape(const QByteArray& field)
{
    QByteArray out;
    out.reserve(field.size());
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && field.size() - i > 3) {
            const QByteArray octal = field.mid(i + 1, 3);
            bool ok = false;
            const int value = octal.toInt(&ok, 8);
            if (ok && value < 256) {
                out += static_cast<char>(value);
                i += 3;
                continue;
            }
        }
        out += field[i];
    }
    return out;
}

}

QList<Mount> parse(const QByteArray& mountinfo)
{
    QList<Mount> mounts;
    for (const QByteArray& line : mountinfo.split('\n')) {
        // id parent major:minor root mountpoint options [optional...] - type source superoptions
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype separator = fields.indexOf("-");
        if (fields.size() < 5 || separator < 5 || separator + 1 >= fields.size())
            continue;
        bool ok = false;
        Mount mount;
        mount.mountId = fields[0].toInt(&ok);
        if (!ok)
            continue;
        mount.mountPoint = unescape(fields[4]);
        mount.fileSystemType = fields[separator + 1];
        if (!mount.mountPoint.startsWith('/') || isPseudo(mount.fileSystemType) || isSystemMemoryMount(mount))
            continue;
        // A later mount on the same point hides the earlier one.
        mounts.removeIf([&](const Mount& m) { return m.mountPoint == mount.mountPoint; });
        if (mount.mountPoint == "/")
            mounts.prepend(mount);
        else
            mounts.append(mount);
    }
    return mounts;
}

namespace {

// The table read last, kept with the mountinfo file open: the kernel marks that file with a
// priority event whenever a mount or unmount happens, so one poll says whether to read again.
struct Kept {
    std::mutex lock;
    int fd = -1;
    bool read = false;
    QList<Mount> mounts;
};

Kept& kept()
{
    static Kept table;
    return table;
}

QByteArray readFrom(int fd)
{
    QByteArray text;
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return {};
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n == 0 ? text : QByteArray();
        text.append(buffer, n);
    }
}

bool changedSinceRead(const Kept& table)
{
    if (!table.read)
        return true;
    // A poll that fails says nothing: read again then.
    pollfd watch{table.fd, POLLPRI, 0};
    return ::poll(&watch, 1, 0) != 0;
}

}

QList<Mount> volumes()
{
    Kept& table = kept();
    const std::lock_guard<std::mutex> guard(table.lock);
    if (table.fd < 0)
        table.fd = ::open("/proc/self/mountinfo", O_RDONLY | O_CLOEXEC);
    if (table.fd < 0)
        return {Mount{0, QByteArrayLiteral("/"), {}}};
    if (!changedSinceRead(table))
        return table.mounts;
    const QByteArray text = readFrom(table.fd);
    QList<Mount> mounts = parse(text);
    // Files bind-mounted over files (a container's /etc/hosts) are not volumes.
    mounts.removeIf([](const Mount& m) {
        struct stat info {};
        return ::stat(m.mountPoint.constData(), &info) != 0 || !S_ISDIR(info.st_mode);
    });
    if (mounts.isEmpty() || mounts.first().mountPoint != "/")
        mounts.prepend(Mount{0, QByteArrayLiteral("/"), {}});
    table.mounts = mounts;
    table.read = !text.isEmpty();
    return mounts;
}

}
