#include "platform/TreeSize.h"

#include "formats/ResultCodes.h"
#include "platform/Sidecar.h"
#include "platform/SidecarForkReads.h"

#include <cerrno>
#include <string_view>
#include <unordered_set>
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

// What the walk notes in an entry's number: a folder already counted, a sidecar.
constexpr long kCountedFolder = 1;
constexpr long kSidecar = 2;

bool hasSidecarPrefix(const FTSENT& entry)
{
    return entry.fts_namelen > 2 && entry.fts_name[0] == '.' && entry.fts_name[1] == '_';
}

// "._name" is a sidecar only while an item "name" stands beside it; alone it is a file. Marks
// them in the folder's list, which the walk then returns entry by entry.
void markSidecars(FTSENT* children)
{
    bool any = false;
    for (const FTSENT* child = children; child && !any; child = child->fts_link)
        any = hasSidecarPrefix(*child);
    if (!any)
        return;
    std::unordered_set<std::string_view> names;
    for (const FTSENT* child = children; child; child = child->fts_link)
        names.emplace(child->fts_name, child->fts_namelen);
    for (FTSENT* child = children; child; child = child->fts_link) {
        if (hasSidecarPrefix(*child) && names.contains(std::string_view(child->fts_name + 2, child->fts_namelen - 2)))
            child->fts_number = kSidecar;
    }
}

}

// Closes the walk on every way out.
struct TreeSizeWalker::Walk {
    FTS* fts = nullptr;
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
    SidecarForkReads forks(m_cancel);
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
            entry->fts_number = kCountedFolder;   // a folder it then cannot read comes back as FTS_DNR
            ++sizes.items;
            // The walk keeps this list and returns its entries next, so nothing is read twice.
            markSidecars(::fts_children(walk.fts, 0));
            break;
        }
        case FTS_DC:
            ++sizes.items;
            break;
        case FTS_DNR:
            if (entry->fts_number != kCountedFolder)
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
            const bool sidecar = entry->fts_number == kSidecar && S_ISREG(info.st_mode);
            if (countedBefore(info.st_dev, info.st_ino, info.st_nlink)) {
                if (!sidecar)
                    ++sizes.items;
                break;
            }
            if (sidecar) {
                sizes.physicalResource += physicalOf(info);
                forks.add(QByteArray(entry->fts_accpath), info.st_size);
            } else {
                ++sizes.items;
                sizes.physicalData += physicalOf(info);
                sizes.logicalData += static_cast<std::uint64_t>(info.st_size);
            }
            break;
        }
        }
    }
    sizes.logicalResource += forks.total();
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
