/*
 * Turns an item into a tab-separated text and finds the item again from that text. make opens a
 * descriptor, hands it to a process-wide table under a new token, and records token, device, inode
 * and path. resolve tries the descriptor's present path, then the recorded path, then a scan of
 * the recorded folder, and accepts a path only when lstat finds the same device and inode there. A
 * mutex guards the table, which owns its descriptors.
 */
#include "items/ItemAliases.h"

#include <QByteArray>
#include <QStringList>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <map>
#include <mutex>

namespace ItemAliases {

namespace {

// "pal1", the descriptor's token, device, inode and the last path as hex (paths need not be
// UTF-8), separated by tabs.
constexpr QLatin1String kMagic("pal1");

struct Identity {
    dev_t device = 0;
    ino_t inode = 0;
};

struct Parsed {
    quint64 token = 0;
    Identity id;
    QByteArray path;
};

class DescriptorTable {
public:
    ~DescriptorTable()
    {
        for (const auto& entry : m_open)
            ::close(entry.second);
    }

    quint64 add(int fd)
    {
        const std::lock_guard lock(m_mutex);
        // Tokens grow, so the map's first entry is the oldest descriptor.
        while (m_open.size() >= std::size_t(kMaxOpen)) {
            ::close(m_open.begin()->second);
            m_open.erase(m_open.begin());
        }
        // The first token is 1 and numbers are not reused after a release, so an old text cannot
        // reach a newer descriptor of the same run.
        const quint64 token = ++m_lastToken;
        m_open.emplace(token, fd);
        return token;
    }

    // The present path of the token's descriptor when it is still open and its item still has
    // a name; an empty array otherwise.
    QByteArray pathOf(quint64 token, const Identity& id)
    {
        // Held until readlink is done: otherwise another thread's add or release could close the
        // descriptor and its number could come to mean another file.
        const std::lock_guard lock(m_mutex);
        const auto it = m_open.find(token);
        if (it == m_open.end())
            return {};
        struct stat info {};
        // Tokens start over with each process, so a text from an earlier run may carry a number
        // that belongs to another item here; device and inode tell them apart.
        if (::fstat(it->second, &info) != 0 || info.st_dev != id.device || info.st_ino != id.inode)
            return {};
        // A deleted item keeps its descriptor but has no name left.
        if (info.st_nlink == 0 && !S_ISDIR(info.st_mode))
            return {};
        char buffer[PATH_MAX + 1];
        const QByteArray link = "/proc/self/fd/" + QByteArray::number(it->second);
        // readlink writes no terminating zero, so the length bounds the path. A deleted folder
        // gets this far too: the kernel appends " (deleted)" to its path, which then fails the
        // identity check in resolve.
        const ssize_t length = ::readlink(link.constData(), buffer, sizeof buffer - 1);
        if (length <= 0)
            return {};
        return QByteArray(buffer, qsizetype(length));
    }

    void release(quint64 token)
    {
        const std::lock_guard lock(m_mutex);
        if (const auto it = m_open.find(token); it != m_open.end()) {
            ::close(it->second);
            m_open.erase(it);
        }
    }

    int count()
    {
        const std::lock_guard lock(m_mutex);
        return int(m_open.size());
    }

private:
    std::mutex m_mutex;
    std::map<quint64, int> m_open;
    quint64 m_lastToken = 0;
};

DescriptorTable& table()
{
    static DescriptorTable descriptors;
    return descriptors;
}

bool sameIdentity(const QByteArray& path, const Identity& id)
{
    // lstat, to match O_NOFOLLOW in make: a symbolic link is compared as itself, not as its
    // target.
    struct stat info {};
    return !path.isEmpty() && ::lstat(path.constData(), &info) == 0 && info.st_dev == id.device
           && info.st_ino == id.inode;
}

bool parse(const QString& alias, Parsed& out)
{
    const QStringList parts = alias.split(QLatin1Char('\t'));
    // Hex keeps a tab in a file name from adding a part, so a valid text splits into exactly five.
    if (parts.size() != 5 || parts.at(0) != kMagic)
        return false;
    bool ok[3] = {};
    out.token = parts.at(1).toULongLong(&ok[0]);
    out.id.device = dev_t(parts.at(2).toULongLong(&ok[1]));
    out.id.inode = ino_t(parts.at(3).toULongLong(&ok[2]));
    out.path = QByteArray::fromHex(parts.at(4).toLatin1());
    return ok[0] && ok[1] && ok[2] && out.path.startsWith('/');
}

// A name of the inode in the folder the item was last seen in: a rename in place.
QByteArray searchFolder(const QByteArray& lastPath, const Identity& id)
{
    const qsizetype slash = lastPath.lastIndexOf('/');
    // "/a/b.txt" gives "/a"; "/b" has its slash at 0 and gives "/".
    const QByteArray folder = slash <= 0 ? QByteArray("/") : lastPath.left(slash);
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return {};
    QByteArray found;
    while (const dirent* entry = ::readdir(dir)) {
        // A cheap filter that spares an lstat for each entry; inode numbers repeat across devices,
        // so sameIdentity still decides.
        if (entry->d_ino != id.inode)
            continue;
        const QByteArray candidate = (folder == "/" ? QByteArray() : folder) + '/' + entry->d_name;
        if (sameIdentity(candidate, id)) {
            found = candidate;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

}

QString make(const FolderItem& item)
{
    if (item.isNil())
        return {};
    const QByteArray& path = item.nativePath();
    // The link itself for an alias file: it is the item.
    const int fd = ::open(path.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return {};
    struct stat info {};
    // Asked of the descriptor, not the path, so the recorded identity is that of the opened item
    // even if the path changes hands meanwhile.
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return {};
    }
    // From here the table closes the descriptor.
    const quint64 token = table().add(fd);
    return QStringList{kMagic, QString::number(token), QString::number(quint64(info.st_dev)),
                       QString::number(quint64(info.st_ino)), QString::fromLatin1(path.toHex())}
        .join(QLatin1Char('\t'));
}

FolderItem resolve(const QString& alias)
{
    Parsed parsed;
    if (!parse(alias, parsed))
        return {};
    if (const QByteArray now = table().pathOf(parsed.token, parsed.id); sameIdentity(now, parsed.id))
        return FolderItem::fromNativePath(now);
    if (sameIdentity(parsed.path, parsed.id))
        return FolderItem::fromNativePath(parsed.path);
    if (const QByteArray renamed = searchFolder(parsed.path, parsed.id); !renamed.isEmpty())
        return FolderItem::fromNativePath(renamed);
    return {};
}

void release(const QString& alias)
{
    Parsed parsed;
    if (parse(alias, parsed))
        table().release(parsed.token);
}

int openCount()
{
    return table().count();
}

}
