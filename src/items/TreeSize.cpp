#include "items/TreeSize.h"

#include "formats/ResultCodes.h"
#include "items/NativePaths.h"
#include "items/Sidecar.h"
#include "items/SidecarForkReads.h"

#include <algorithm>
#include <cerrno>
#include <string_view>
#include <unordered_set>
#include <vector>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr std::uint64_t kBlockSize = 512;     // st_blocks counts these, whatever the file system
constexpr unsigned kDeadlineStride = 256;     // entries between two looks at the clock

std::uint64_t physicalOf(const struct stat& info)
{
    return static_cast<std::uint64_t>(info.st_blocks) * kBlockSize;
}

bool hasSidecarPrefix(std::string_view name)
{
    return name.size() > 2 && name[0] == '.' && name[1] == '_';
}

// The entry names of an open folder, read in one pass into one buffer ("." and ".." left out).
struct FolderNames {
    std::vector<char> bytes;
    std::vector<std::size_t> starts;
    bool anySidecarName = false;
    bool broken = false;          // the read stopped with an error: what it gave is here

    std::size_t size() const { return starts.size(); }
    std::string_view operator[](std::size_t i) const
    {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] - 1 : bytes.size() - 1;
        return {bytes.data() + starts[i], end - starts[i]};
    }
};

// Reads the names of the open folder dir.
FolderNames readNames(DIR* dir)
{
    FolderNames names;
    for (;;) {
        errno = 0;
        const dirent* entry = ::readdir(dir);
        if (!entry) {
            names.broken = errno != 0;
            break;
        }
        const std::string_view name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        names.anySidecarName = names.anySidecarName || hasSidecarPrefix(name);
        names.starts.push_back(names.bytes.size());
        names.bytes.insert(names.bytes.end(), name.begin(), name.end());
        names.bytes.push_back('\0');
    }
    return names;
}

// Closes the folder on every way out.
struct OpenFolder {
    DIR* dir = nullptr;
    ~OpenFolder()
    {
        if (dir)
            ::closedir(dir);
    }
};

}

// One add: the folders are read one at a time, each entry looked at once relative to its open
// folder, as du does. A folder's descriptor is closed before the walk goes down into its
// subfolders, so a deep tree holds no more than one open.
class TreeSizeWalker::Walk {
public:
    Walk(TreeSizeWalker& walker, TreeSize& sizes, dev_t device)
        : m_walker(walker), m_sizes(sizes), m_device(device), m_forks(walker.m_cancel)
    {
    }

    // Counts what the folder at path holds; the folder itself (seen as info) is counted by the caller.
    void walkFolder(const QByteArray& path, const struct stat& info);
    // 0, or kTimedOut once the deadline passed; a cancel is 0 with partial sums.
    int stop() const { return m_timedOut ? kTimedOut : 0; }
    bool stopped()
    {
        if (m_timedOut || m_walker.m_cancel.load(std::memory_order_relaxed))
            return true;
        if (m_walker.m_deadline && ++m_sinceClock == kDeadlineStride) {
            m_sinceClock = 0;
            m_timedOut = std::chrono::steady_clock::now() > *m_walker.m_deadline;
        }
        return m_timedOut;
    }
    // Adds a file, a link or anything else that is no folder.
    void addLeaf(const struct stat& info)
    {
        ++m_sizes.items;
        if (m_walker.countedBefore(info.st_dev, info.st_ino, info.st_nlink))
            return;
        m_sizes.physicalData += physicalOf(info);
        m_sizes.logicalData += static_cast<std::uint64_t>(info.st_size);
    }
    std::uint64_t forkTotal() { return m_forks.total(); }

private:
    struct Subfolder {
        QByteArray name;
        struct stat info;
    };
    // A "._" file, a sidecar if its item stands beside it.
    struct Candidate {
        std::string_view name;
        struct stat info;
    };

    TreeSizeWalker& m_walker;
    TreeSize& m_sizes;
    const dev_t m_device;                              // other mounts are counted, not entered
    std::vector<std::pair<dev_t, ino_t>> m_ancestors;  // a folder met again below itself is not entered
    SidecarForkReads m_forks;
    unsigned m_sinceClock = 0;
    bool m_timedOut = false;
};

void TreeSizeWalker::Walk::walkFolder(const QByteArray& path, const struct stat& info)
{
    OpenFolder folder;
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 && !(folder.dir = ::fdopendir(fd)))
        ::close(fd);
    if (!folder.dir) {
        ++m_sizes.unreadable;
        return;
    }
    m_ancestors.emplace_back(info.st_dev, info.st_ino);
    // The names are read whole first; the open folder then serves the look at each entry.
    FolderNames names = readNames(folder.dir);
    if (names.broken)
        ++m_sizes.unreadable;
    // "._name" is a sidecar only while an item "name" stands beside it; alone it is a file. Only
    // the names some "._" entry asks for are hashed, and a "._" file waits for the whole pass.
    std::unordered_set<std::string_view> owners;
    if (names.anySidecarName) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (hasSidecarPrefix(names[i]))
                owners.insert(names[i].substr(2));
        }
    }
    std::unordered_set<std::string_view> ownersPresent;
    std::vector<Candidate> candidates;
    std::vector<Subfolder> subfolders;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (stopped())
            break;
        const std::string_view name = names[i];
        struct stat entry {};
        if (::fstatat(::dirfd(folder.dir), name.data(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
            ++m_sizes.unreadable;
            continue;
        }
        if (!owners.empty() && owners.contains(name))
            ownersPresent.insert(name);
        if (S_ISDIR(entry.st_mode)) {
            ++m_sizes.items;
            const bool loop = std::find(m_ancestors.cbegin(), m_ancestors.cend(), std::pair(entry.st_dev, entry.st_ino))
                              != m_ancestors.cend();
            if (entry.st_dev == m_device && !loop)
                subfolders.push_back({QByteArray(name.data(), qsizetype(name.size())), entry});
            continue;
        }
        if (S_ISREG(entry.st_mode) && hasSidecarPrefix(name))
            candidates.push_back({name, entry});
        else
            addLeaf(entry);
    }
    for (const Candidate& candidate : candidates) {
        if (!ownersPresent.contains(candidate.name.substr(2))) {
            addLeaf(candidate.info);
            continue;
        }
        if (m_walker.countedBefore(candidate.info.st_dev, candidate.info.st_ino, candidate.info.st_nlink))
            continue;
        m_sizes.physicalResource += physicalOf(candidate.info);
        m_forks.add(NativePaths::join(path, QByteArray(candidate.name.data(), qsizetype(candidate.name.size()))),
                    candidate.info.st_size);
    }
    // Only the subfolders' names are kept on the way down.
    ::closedir(folder.dir);
    folder.dir = nullptr;
    owners = {};
    ownersPresent = {};
    candidates = {};
    names = {};
    for (const Subfolder& subfolder : subfolders) {
        if (stopped())
            break;
        walkFolder(NativePaths::join(path, subfolder.name), subfolder.info);
    }
    m_ancestors.pop_back();
}

bool TreeSizeWalker::countedBefore(std::uint64_t device, std::uint64_t inode, std::uint64_t links)
{
    if (links <= 1)
        return false;
    return !m_linkedSeen.insert({device, inode}).second;
}

int TreeSizeWalker::add(const QByteArray& path, TreeSize& sizes)
{
    if (path.isEmpty())
        return ResultCodes::kParamErr;
    // Physical: the item itself when it is a link, and a link inside is one link.
    struct stat top {};
    if (::lstat(path.constData(), &top) != 0)
        return ResultCodes::fromErrno(errno);
    Walk walk(*this, sizes, top.st_dev);
    if (walk.stopped())
        return walk.stop();
    if (S_ISDIR(top.st_mode)) {
        ++sizes.items;
        walk.walkFolder(path, top);
    } else {
        walk.addLeaf(top);
    }
    sizes.logicalResource += walk.forkTotal();
    if (const int stop = walk.stop(); stop != 0 || m_cancel.load(std::memory_order_relaxed))
        return stop;
    // The item's own sidecar stands beside it, outside what the walk saw.
    const QByteArray sidecarPath = Sidecar::pathOf(path);
    struct stat info {};
    if (!sidecarPath.isEmpty() && ::lstat(sidecarPath.constData(), &info) == 0 && S_ISREG(info.st_mode)
        && !countedBefore(info.st_dev, info.st_ino, info.st_nlink)) {
        sizes.physicalResource += physicalOf(info);
        sizes.logicalResource += Sidecar::resourceForkLengthAt(AT_FDCWD, sidecarPath, info.st_size);
    }
    return 0;
}
