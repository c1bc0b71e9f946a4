#include "items/ItemSnapshot.h"

#include "formats/ResultCodes.h"
#include "items/BinaryStream.h"
#include "items/FolderListing.h"
#include "items/HiddenList.h"
#include "items/MountTable.h"
#include "items/NativePaths.h"
#include "items/Sidecar.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

using NativePaths::baseNameOf;
using NativePaths::folderOf;
using NativePaths::join;

namespace {

// A folder's node ID that collides with the fixed root and root-parent IDs moves out of their way.
constexpr qint64 kCollidingIdOffset = qint64(1) << 40;
// Writes remembered by path; beyond this many the older half is forgotten into the buckets
// below.
constexpr qsizetype kRememberedWrites = qsizetype(1) << 15;
// A forgotten write leaves its number in its path's bucket: a snapshot of a path whose bucket
// holds a number above its own goes stale. A long job's renames forget many paths, and a single
// number for all of them made every item it had not reached yet look again. A rename writes
// three or four paths (the item's two names, its sidecar's); with 2^16 buckets and 4,096
// remembered, a batch of 50,000 items, half with sidecars, found three in five items stale on
// reaching them, of 10,000 one in six; with these bounds, one in ten and none. Buckets never
// written cost no memory.
constexpr std::size_t kForgottenBuckets = std::size_t(1) << 19;

// Every write takes the next number; a snapshot is current while no write that concerns it
// has a number above the one it was taken at.
std::atomic<std::uint64_t> writeCount{0};
std::atomic<std::uint64_t> lastWriteOfAll{0};
std::atomic<bool> anyPathWrites{false};
QMutex writesMutex;
// By a 64-bit hash of the path: two paths that share one only make each other look again.
QHash<std::uint64_t, std::uint64_t> pathWrites;
std::uint64_t forgottenWrites[kForgottenBuckets] = {};   // under writesMutex

std::uint64_t& forgottenBucketOf(std::uint64_t pathHash)
{
    return forgottenWrites[(pathHash ^ (pathHash >> 32)) % kForgottenBuckets];
}

bool isMountRoot(const struct statx& info)
{
    return (info.stx_attributes_mask & STATX_ATTR_MOUNT_ROOT) == 0 || (info.stx_attributes & STATX_ATTR_MOUNT_ROOT) != 0;
}

// The statx of path already made tells most items apart from volumes without the mount table.
bool isVolumeNode(const QByteArray& path, const struct statx& info)
{
    if (path == "/")
        return true;
    if (!S_ISDIR(info.stx_mode) || !isMountRoot(info))
        return false;
    const QList<MountTable::Mount> volumes = MountTable::volumes();
    return std::any_of(volumes.cbegin(), volumes.cend(), [&](const MountTable::Mount& m) { return m.mountPoint == path; });
}

// The older half of the remembered writes goes into the buckets of their paths. Forgetting them
// all made every snapshot stale whenever the table filled, however old the writes in it were: a
// long job's folder pass lost what it had seen of the items still to come and looked again at
// each.
void forgetOlderWrites()
{
    QList<std::uint64_t> numbers = pathWrites.values();
    const auto middle = numbers.begin() + numbers.size() / 2;
    std::nth_element(numbers.begin(), middle, numbers.end());
    const std::uint64_t newestForgotten = *middle;
    pathWrites.removeIf([newestForgotten](QHash<std::uint64_t, std::uint64_t>::iterator it) {
        if (it.value() > newestForgotten)
            return false;
        std::uint64_t& bucket = forgottenBucketOf(it.key());
        bucket = std::max(bucket, it.value());
        return true;
    });
}

// Under writesMutex: the paths of one write share its number.
void rememberWrite(std::uint64_t pathHash, std::uint64_t number)
{
    if (const auto it = pathWrites.find(pathHash); it != pathWrites.end()) {
        *it = number;
        return;
    }
    if (pathWrites.size() >= kRememberedWrites)
        forgetOlderWrites();
    pathWrites.insert(pathHash, number);
}

constexpr std::uint64_t kFnvBasis = 14695981039346656037ull;

// FNV-1a, going on from hash: asked for each item many times in a batch, where a seeded string
// hash showed, and a joined path's hash is had without joining it.
std::uint64_t fnvOn(std::uint64_t hash, QByteArrayView bytes)
{
    for (const char c : bytes)
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

// What the table of writes knows a path by.
std::uint64_t pathHashOf(QByteArrayView path)
{
    return fnvOn(kFnvBasis, path);
}

}

bool ItemSnapshot::isCurrent() const
{
    const std::uint64_t now = writeCount.load();
    if (now == m_generation || now == m_currentAt.load(std::memory_order_relaxed))
        return true;   // nothing at all written since it was taken, or since it was last found current
    if (lastWriteOfAll.load() > m_generation)
        return false;
    if (!anyPathWrites.load())
        return true;
    QMutexLocker lock(&writesMutex);
    // Writes are numbered under the lock: every write up to now is in the table.
    const bool current = pathWrites.value(m_pathHash, 0) <= m_generation && forgottenBucketOf(m_pathHash) <= m_generation;
    if (current)
        m_currentAt.store(now, std::memory_order_relaxed);
    return current;
}

void ItemSnapshot::invalidateAll()
{
    QMutexLocker lock(&writesMutex);
    const std::uint64_t number = ++writeCount;
    pathWrites.clear();
    anyPathWrites = false;
    lastWriteOfAll = number;
}

void ItemSnapshot::invalidate(const QByteArray& path, const QByteArray& otherPath)
{
    // What a write at a path concerns: the path, its folder and, for a sidecar, its item; known
    // by their hashes, made without building the paths.
    std::uint64_t concerned[6];
    int count = 0;
    QByteArrayView firstFolder;
    std::uint64_t firstFolderHash = 0;
    for (const QByteArray* written : {&path, &otherPath}) {
        if (written != &path && written->isEmpty())
            continue;
        const qsizetype slash = NativePaths::lastSlashOf(*written);
        const QByteArrayView name = QByteArrayView(*written).sliced(slash + 1);
        // Any item of the folder may have changed its place in the list.
        if (name == ".hidden" || written->isEmpty()) {
            invalidateAll();
            return;
        }
        // As folderOf and join spell them; the hash of a path goes on from its folder's.
        const QByteArrayView folder = slash < 0 ? QByteArrayView(".") : slash == 0 ? QByteArrayView("/")
                                                                               : QByteArrayView(*written).first(slash);
        const bool sameFolder = written != &path && folder == firstFolder;
        const std::uint64_t folderHash = sameFolder ? firstFolderHash : fnvOn(kFnvBasis, folder);
        const std::uint64_t inFolder = folder == "/" ? folderHash : fnvOn(folderHash, "/");
        concerned[count++] = slash < 0 ? fnvOn(kFnvBasis, name) : fnvOn(inFolder, name);
        if (written == &path) {
            firstFolder = folder;
            firstFolderHash = folderHash;
        }
        if (!sameFolder)
            concerned[count++] = folderHash;
        if (Sidecar::isSidecarName(name))
            concerned[count++] = fnvOn(inFolder, name.sliced(2));
    }
    // Numbered under the lock, so a later write never leaves a lower number behind.
    QMutexLocker lock(&writesMutex);
    const std::uint64_t number = ++writeCount;
    for (int i = 0; i < count; ++i)
        rememberWrite(concerned[i], number);
    anyPathWrites = true;
}

ItemSnapshot::AfterWrite::~AfterWrite()
{
    if (m_path.isEmpty())
        invalidateAll();
    else
        invalidate(m_path, m_otherPath);
}

bool ItemSnapshot::isVolumePath(const QByteArray& path)
{
    if (path == "/")
        return true;
    struct statx info {};
    if (::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW, STATX_TYPE, &info) != 0)
        return false;
    return isVolumeNode(path, info);
}

qint64 ItemSnapshot::folderIdOf(const QByteArray& folder)
{
    struct statx info {};
    if (::statx(AT_FDCWD, folder.constData(), 0, STATX_TYPE | STATX_INO, &info) != 0 || !S_ISDIR(info.stx_mode))
        return 0;
    if (isVolumePath(folder))
        return 2;
    if (isMountRoot(info)) {
        // Reached through a link: the real folder may still be a volume's root.
        char resolved[PATH_MAX];
        if (::realpath(folder.constData(), resolved) && isVolumePath(QByteArray(resolved)))
            return 2;
    }
    const auto inode = static_cast<qint64>(info.stx_ino);
    return inode == 1 || inode == 2 ? inode + kCollidingIdOffset : inode;
}

ItemSnapshot::Head ItemSnapshot::head(const std::function<Head()>& read) const
{
    {
        const std::lock_guard<std::mutex> lock(m_contentLock);
        if (m_head)
            return *m_head;
    }
    // Read without the lock: another thread asking meanwhile reads too, and one answer is kept.
    Head found = read();
    const std::lock_guard<std::mutex> lock(m_contentLock);
    if (!m_head)
        m_head = std::move(found);
    return *m_head;
}

bool ItemSnapshot::runnable(const std::function<bool()>& ask) const
{
    {
        const std::lock_guard<std::mutex> lock(m_contentLock);
        if (m_runnable)
            return *m_runnable;
    }
    const bool found = ask();
    const std::lock_guard<std::mutex> lock(m_contentLock);
    if (!m_runnable)
        m_runnable = found;
    return *m_runnable;
}

std::shared_ptr<const ItemSnapshot> ItemSnapshot::take(const QByteArray& path)
{
    auto snapshot = std::make_shared<ItemSnapshot>();
    snapshot->m_path = path;
    snapshot->m_pathHash = pathHashOf(path);
    // Numbered before anything is read: a write meanwhile leaves it stale at once.
    snapshot->m_generation = writeCount.load();
    if (::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW, kStatMask, &snapshot->info) != 0) {
        snapshot->statError = errno;
        return snapshot;
    }
    if (snapshot->isLink()) {
        struct statx target {};
        snapshot->linkToFolder = ::statx(AT_FDCWD, path.constData(), 0, STATX_TYPE, &target) == 0 && S_ISDIR(target.stx_mode);
    }
    snapshot->volume = isVolumeNode(path, snapshot->info);
    snapshot->metadataError = Sidecar::read(path, snapshot->metadata);
    snapshot->listedHidden = !snapshot->volume && HiddenList::contains(folderOf(path), baseNameOf(path));
    return snapshot;
}

QList<std::pair<QByteArray, std::shared_ptr<const ItemSnapshot>>> ItemSnapshot::takeChildren(const QByteArray& folder,
                                                                                          int* error, Listing listing)
{
    QList<std::pair<QByteArray, std::shared_ptr<const ItemSnapshot>>> children;
    const std::uint64_t generation = writeCount.load();
    const int fd = FolderListing::openFolder(folder);
    if (fd < 0) {
        *error = ResultCodes::fromErrno(errno);
        return children;
    }
    QList<QByteArray> names;
    QSet<QByteArray> plainFiles;                   // as the listing names them
    struct ListedSidecar {
        bool plainFile;
        ino_t inode;
    };
    QHash<QByteArray, ListedSidecar> sidecars;     // by the item's name
    *error = FolderListing::walkWithInodes(fd, [&](const QByteArray& name, unsigned char kind, ino_t inode) {
        if (Sidecar::isSidecarName(name)) {
            sidecars.insert(name.mid(2), {kind == DT_REG, inode});
        } else if (name != ".hidden") {
            names.append(name);
            if (listing == Listing::forRemoval && kind == DT_REG)
                plainFiles.insert(name);
        }
    });
    if (*error != 0) {
        ::close(fd);
        return children;
    }
    FolderListing::sortByName(names);
    const qint64 folderId = folderIdOf(folder);
    const QSet<QByteArray> hidden = HiddenList::names(folder);
    children.reserve(names.size());
    for (const QByteArray& name : names) {
        auto snapshot = std::make_shared<ItemSnapshot>();
        snapshot->m_path = join(folder, name);
        snapshot->m_pathHash = pathHashOf(snapshot->m_path);
        snapshot->m_generation = generation;
        snapshot->folderIdKnown = true;
        snapshot->folderId = folderId;
        if (plainFiles.contains(name)) {
            // A plain file is never a volume or a link: deleting it needs no more than its kind.
            snapshot->statted = false;
            snapshot->info.stx_mask = STATX_TYPE;
            snapshot->info.stx_mode = S_IFREG;
        } else if (::statx(fd, name.constData(), AT_SYMLINK_NOFOLLOW, kStatMask, &snapshot->info) != 0) {
            snapshot->statError = errno;
            children.append({snapshot->m_path, std::move(snapshot)});
            continue;
        }
        if (snapshot->isLink()) {
            struct statx target {};
            snapshot->linkToFolder = ::statx(fd, name.constData(), 0, STATX_TYPE, &target) == 0 && S_ISDIR(target.stx_mode);
        }
        snapshot->volume = snapshot->statted && isVolumeNode(snapshot->m_path, snapshot->info);
        if (snapshot->volume)
            snapshot->folderId = 1;
        // The listing shows which items have a sidecar: no open is tried for the others.
        const auto sidecar = sidecars.constFind(name);
        snapshot->hasSidecar = sidecar != sidecars.cend();
        if (snapshot->hasSidecar) {
            snapshot->sidecarInode = sidecar->inode;
            snapshot->metadataError = Sidecar::readAt(fd, "._" + name, snapshot->metadata,
                                                      sidecar->plainFile ? BinaryStream::kListedPlainFile : -1);
        }
        snapshot->listedHidden = !snapshot->volume && hidden.contains(name);
        children.append({snapshot->m_path, std::move(snapshot)});
    }
    ::close(fd);
    return children;
}
