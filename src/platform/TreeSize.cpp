#include "platform/TreeSize.h"

#include "formats/ResultCodes.h"
#include "platform/MacMetadata.h"
#include "platform/Sidecar.h"

#include <cerrno>
#include <string>
#include <unordered_set>
#include <vector>
#include <fcntl.h>
#include <fts.h>
#include <sys/stat.h>

namespace {

constexpr std::uint64_t kBlockSize = 512;     // st_blocks counts these, whatever the file system
constexpr unsigned kDeadlineStride = 256;     // entries between two looks at the clock

std::uint64_t physicalOf(const struct stat& info)
{
    return static_cast<std::uint64_t>(info.st_blocks) * kBlockSize;
}

// The resource fork an item's sidecar holds: 0 when it holds none or is no sidecar we can read.
// knownSize is the size the walk saw, or -1.
std::uint64_t resourceForkLengthOf(const char* sidecarPath, qint64 knownSize = -1)
{
    MacMetadata metadata;
    if (Sidecar::readAt(AT_FDCWD, QByteArray(sidecarPath), metadata, knownSize) != 0)
        return 0;
    return static_cast<std::uint64_t>(metadata.sidecar().resourceFork().size());
}

// "._name" is a sidecar only while an item "name" stands beside it; alone it is a file.
// siblings are the names in the entry's folder.
bool isSidecarOfItemBeside(const FTSENT& entry, const std::unordered_set<std::string>& siblings)
{
    if (entry.fts_namelen <= 2 || entry.fts_name[0] != '.' || entry.fts_name[1] != '_')
        return false;
    return siblings.contains(std::string(entry.fts_name + 2, entry.fts_namelen - 2));
}

}

// Closes the walk on every way out.
struct TreeSizeWalker::Walk {
    FTS* fts = nullptr;
    // The names in each open folder, by depth, copied from the list the walk reads it into
    // (the walk frees each entry once it has passed it).
    std::vector<std::unordered_set<std::string>> names;
    ~Walk()
    {
        if (fts)
            ::fts_close(fts);
    }
};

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
    QByteArray top = path;
    char* roots[] = {top.data(), nullptr};
    Walk walk;
    // Physical and on one mount: a link loop is one link, and a mount inside is one folder.
    walk.fts = ::fts_open(roots, FTS_PHYSICAL | FTS_NOCHDIR | FTS_XDEV, nullptr);
    if (!walk.fts)
        return ResultCodes::fromErrno(errno);
    unsigned sinceClock = 0;
    for (;;) {
        errno = 0;
        FTSENT* entry = ::fts_read(walk.fts);
        if (!entry) {
            if (errno != 0) {
                if (sizes.items == 0)
                    return ResultCodes::fromErrno(errno);
                ++sizes.unreadable;     // the walk broke off: what it saw is counted
            }
            break;
        }
        if (m_cancel.load(std::memory_order_relaxed))
            return 0;
        if (m_deadline && ++sinceClock == kDeadlineStride) {
            sinceClock = 0;
            if (std::chrono::steady_clock::now() > *m_deadline)
                return kTimedOut;
        }
        switch (entry->fts_info) {
        case FTS_DP:
            break;
        case FTS_D: {
            entry->fts_number = 1;      // counted: a folder it then cannot read comes back as FTS_DNR
            ++sizes.items;
            // The walk keeps this list and visits it next, so nothing is read twice.
            const auto depth = static_cast<std::size_t>(entry->fts_level);
            if (walk.names.size() <= depth)
                walk.names.resize(depth + 1);
            std::unordered_set<std::string>& names = walk.names[depth];
            names.clear();
            for (const FTSENT* child = ::fts_children(walk.fts, 0); child; child = child->fts_link)
                names.emplace(child->fts_name, child->fts_namelen);
            break;
        }
        case FTS_DC:
            ++sizes.items;
            break;
        case FTS_DNR:
            if (entry->fts_number == 0)
                ++sizes.items;
            ++sizes.unreadable;
            break;
        case FTS_NS:
        case FTS_ERR:
            if (entry->fts_level == FTS_ROOTLEVEL)
                return ResultCodes::fromErrno(entry->fts_errno);
            ++sizes.unreadable;
            break;
        default: {
            const struct stat& info = *entry->fts_statp;
            const bool sidecar = entry->fts_level > FTS_ROOTLEVEL && S_ISREG(info.st_mode)
                && isSidecarOfItemBeside(*entry, walk.names[static_cast<std::size_t>(entry->fts_level - 1)]);
            if (countedBefore(info.st_dev, info.st_ino, info.st_nlink)) {
                if (!sidecar)
                    ++sizes.items;
                break;
            }
            if (sidecar) {
                sizes.physicalResource += physicalOf(info);
                sizes.logicalResource += resourceForkLengthOf(entry->fts_accpath, info.st_size);
            } else {
                ++sizes.items;
                sizes.physicalData += physicalOf(info);
                sizes.logicalData += static_cast<std::uint64_t>(info.st_size);
            }
            break;
        }
        }
    }
    // The item's own sidecar stands beside it, outside what the walk saw.
    const QByteArray sidecarPath = Sidecar::pathOf(path);
    struct stat info {};
    if (!sidecarPath.isEmpty() && ::lstat(sidecarPath.constData(), &info) == 0 && S_ISREG(info.st_mode)
        && !countedBefore(info.st_dev, info.st_ino, info.st_nlink)) {
        sizes.physicalResource += physicalOf(info);
        sizes.logicalResource += resourceForkLengthOf(sidecarPath.constData());
    }
    return 0;
}
