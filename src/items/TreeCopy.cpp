#include "items/TreeCopy.h"

#include "formats/ResultCodes.h"
#include "items/ExtendedAttributes.h"
#include "items/FileWrites.h"
#include "items/FolderListing.h"
#include "items/NativePaths.h"
#include "items/Sidecar.h"
#include "platform/TaskPool.h"
#include "items/TempFile.h"

#include <QHash>
#include <QList>
#include <QSet>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <ftw.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using NativePaths::folderOf;
using NativePaths::isLegalName;
using NativePaths::join;

namespace {

// The access and modification times, as utimensat takes them.
std::array<struct timespec, 2> timesOf(const struct stat& info)
{
    return {info.st_atim, info.st_mtim};
}

int copyData(int from, int to)
{
    // A file system with shared extents copies without moving the data at all.
    if (::ioctl(to, FICLONE, from) == 0)
        return 0;
    for (;;) {
        const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, 1 << 30, 0);
        if (n == 0)
            return 0;
        if (n > 0)
            continue;
        if (errno == EINTR)
            continue;
        if (errno != EXDEV && errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
            return ResultCodes::fromErrno(errno);
        break;
    }
    // copy_file_range refused this pair of file systems: copy by hand.
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(from, buffer, sizeof buffer);
        if (n == 0)
            return 0;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return ResultCodes::fromErrno(errno);
        }
        if (const int error = FileWrites::writeAll(to, QByteArrayView(buffer, n)); error != 0)
            return error;
    }
}

// Data, extended attributes and dates of the open plain file from (described by info) into the
// new file to.
int copyFileContent(int from, const struct stat& info, int to)
{
    int result = copyData(from, to);
    if (result == 0)
        result = ExtendedAttributes::copy(from, to);
    if (result != 0)
        return result;
    ::futimens(to, timesOf(info).data());
    return 0;
}

// Copies one file's data, mode and dates to target, which must not exist yet (replace: or may
// be replaced). synced false: target lies in a tree being built under a temporary name, which its
// builder syncs as a whole and removes when anything fails; nothing stands there yet, and the
// file is made under its own name, since nobody sees the tree before it is whole. noSource: set
// when source does not exist.
int copyPlainFile(const QByteArray& source, const QByteArray& target, bool replace, bool synced = true,
                  bool* noSource = nullptr)
{
    // Non-blocking: a FIFO in a sidecar's or a .hidden's place must not stop the copy.
    const int from = ::open(source.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (from < 0) {
        if (noSource)
            *noSource = errno == ENOENT;
        return ResultCodes::fromErrno(errno);
    }
    struct stat info {};
    if (::fstat(from, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(from);
        return ResultCodes::kNotAFile;
    }
    if (!synced) {
        const int to = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        int result = to < 0 ? ResultCodes::fromErrno(errno) : copyFileContent(from, info, to);
        ::close(from);
        if (to < 0)
            return result;
        if (result == 0 && ::fchmod(to, info.st_mode & 07777) != 0)
            result = ResultCodes::fromErrno(errno);
        // The disk starts on this file while the next ones are copied, so the tree's one sync
        // at the end waits for less; that sync, not this, is what makes the data durable.
        if (result == 0)
            ::sync_file_range(to, 0, 0, SYNC_FILE_RANGE_WRITE);
        if (::close(to) != 0 && result == 0)
            result = ResultCodes::fromErrno(errno);
        if (result != 0)
            ::unlink(target.constData());
        return result;
    }
    TempFile temp(target);
    int result = temp.status();
    if (result == 0)
        result = copyFileContent(from, info, temp.fd());
    ::close(from);
    if (result != 0)
        return result;
    temp.setMode(info.st_mode & 07777);
    return temp.commit(replace);
}

// Removes a tree we made ourselves; links are removed, never followed, and other mounts are
// left alone.
void removeOwnTree(const QByteArray& path)
{
    // Folders we copied read-only must be opened up before their entries can go.
    ::nftw(path.constData(), [](const char* name, const struct stat* info, int type, struct FTW*) {
        if (type == FTW_D)
            ::chmod(name, (info->st_mode & 07777) | S_IRWXU);
        return 0;
    }, 16, FTW_PHYS | FTW_MOUNT);
    ::nftw(path.constData(), [](const char* name, const struct stat*, int type, struct FTW*) {
        if (type == FTW_DP)
            ::rmdir(name);
        else
            ::unlink(name);
        return 0;
    }, 16, FTW_PHYS | FTW_MOUNT | FTW_DEPTH);
}

// What one pass over a folder shows: its items (bookkeeping left out, in name order) with the
// kind the listing gives each, which of them have a sidecar, the "._" names that are no item's
// sidecar, and whether a hidden-names file is there.
struct FolderEntries {
    struct Item {
        QByteArray name;
        unsigned char kind = DT_UNKNOWN;
        bool hasSidecar = false;
    };
    QList<Item> items;
    QList<QByteArray> loose;
    bool hasHidden = false;
};

int listFolder(const QByteArray& folder, FolderEntries& entries)
{
    const int fd = FolderListing::openFolder(folder);
    if (fd < 0)
        return ResultCodes::fromErrno(errno);
    QHash<QByteArray, unsigned char> kinds;
    QList<QByteArray> names;
    QList<QByteArray> sidecars;
    const int error = FolderListing::walkWithKinds(fd, [&](const QByteArray& name, unsigned char kind) {
        kinds.insert(name, kind);
        if (Sidecar::isSidecarName(name))
            sidecars.append(name);
        else if (name == ".hidden")
            entries.hasHidden = true;
        else
            names.append(name);
    });
    ::close(fd);
    if (error != 0)
        return error;
    FolderListing::sortByName(names);
    QSet<QByteArray> owners;
    for (const QByteArray& sidecar : std::as_const(sidecars)) {
        // A "._" file beside no item of its name is an ordinary file of the user's.
        const QByteArray owner = sidecar.mid(2);
        if (isLegalName(owner) && kinds.contains(owner))
            owners.insert(owner);
        else
            entries.loose.append(sidecar);
    }
    entries.items.reserve(names.size());
    for (QByteArray& name : names) {
        const bool hasSidecar = owners.contains(name);
        const unsigned char kind = kinds.value(name);
        entries.items.append({std::move(name), kind, hasSidecar});
    }
    return 0;
}

int copyFolderAttributes(const QByteArray& source, const QByteArray& target)
{
    const int from = ::open(source.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (from < 0)
        return ResultCodes::fromErrno(errno);
    const int to = ::open(target.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (to < 0) {
        const int error = ResultCodes::fromErrno(errno);
        ::close(from);
        return error;
    }
    const int result = ExtendedAttributes::copy(from, to);
    ::close(from);
    ::close(to);
    return result;
}

// The Finder metadata travels with the item; a stale sidecar at the target is replaced.
// Most items have none: the open that fails tells, without a look of its own first.
int copySidecarOf(const QByteArray& source, const QByteArray& target, bool synced)
{
    bool noSidecar = false;
    const int result = copyPlainFile(Sidecar::pathOf(source), Sidecar::pathOf(target), true, synced, &noSidecar);
    return result != 0 && result != ResultCodes::kNotAFile && !noSidecar ? result : 0;
}

// Copies an item that is no folder (described by info) to target, which must not exist: a link
// as a link, a plain file with its data, mode and dates; and its sidecar.
int copyLeaf(const QByteArray& source, const QByteArray& target, const struct stat& info, bool synced)
{
    if (S_ISLNK(info.st_mode)) {
        QByteArray link(PATH_MAX, '\0');
        const ssize_t n = ::readlink(source.constData(), link.data(), static_cast<size_t>(link.size()));
        if (n < 0)
            return ResultCodes::fromErrno(errno);
        link.truncate(n);
        if (::symlink(link.constData(), target.constData()) != 0)
            return ResultCodes::fromErrno(errno);
        ::utimensat(AT_FDCWD, target.constData(), timesOf(info).data(), AT_SYMLINK_NOFOLLOW);
    } else if (S_ISREG(info.st_mode)) {
        if (const int result = copyPlainFile(source, target, false, synced); result != 0)
            return result;
    } else {
        // A device, pipe or socket has no content to copy; opening a pipe would block.
        return ResultCodes::kParamErr;
    }
    if (const int result = copySidecarOf(source, target, synced); result != 0) {
        ::unlink(target.constData());
        return result;
    }
    return 0;
}

// A folder of a tree being built, whose attributes, mode and dates wait until everything inside
// is copied: a read-only folder must still take its children, and each child would move its date.
struct FolderToFinish {
    QByteArray source;
    QByteArray target;
    struct stat info {};
};

int finishFolder(const FolderToFinish& folder)
{
    if (const int result = copyFolderAttributes(folder.source, folder.target); result != 0)
        return result;
    if (::chmod(folder.target.constData(), folder.info.st_mode & 07777) != 0)
        return ResultCodes::fromErrno(errno);
    if (::utimensat(AT_FDCWD, folder.target.constData(), timesOf(folder.info).data(), 0) != 0)
        return ResultCodes::fromErrno(errno);
    return 0;
}

int buildTree(const QByteArray& source, const QByteArray& target, const struct stat& info, TaskPool& copies,
              std::vector<FolderToFinish>& folders);

// Makes the folders of source's tree at target at once and queues every other item's copy.
// kind and hasSidecar: what the folder's listing showed of the item.
int buildItem(const QByteArray& source, const QByteArray& target, unsigned char kind, bool hasSidecar, TaskPool& copies,
              std::vector<FolderToFinish>& folders)
{
    if (kind == DT_REG) {
        // A plain file tells its mode and dates to the copy's own open; no look of its own first.
        copies.add([source, target, hasSidecar] {
            if (const int result = copyPlainFile(source, target, false, false); result != 0)
                return result;
            if (hasSidecar) {
                if (const int result = copySidecarOf(source, target, false); result != 0) {
                    ::unlink(target.constData());
                    return result;
                }
            }
            return 0;
        });
        return 0;
    }
    struct stat info {};
    if (::lstat(source.constData(), &info) != 0)
        return ResultCodes::fromErrno(errno);
    if (!S_ISDIR(info.st_mode)) {
        copies.add([source, target, info] { return copyLeaf(source, target, info, false); });
        return 0;
    }
    if (::mkdir(target.constData(), 0700) != 0)
        return ResultCodes::fromErrno(errno);
    if (const int result = buildTree(source, target, info, copies, folders); result != 0)
        return result;
    if (hasSidecar)
        copies.add([source, target] { return copySidecarOf(source, target, false); });
    return 0;
}

// Builds the tree of the folder source (described by info) into the existing folder target.
// Nobody sees the tree before it is whole: its files are made under their own names, and its
// builder syncs it as a whole and removes it when anything fails.
int buildTree(const QByteArray& source, const QByteArray& target, const struct stat& info, TaskPool& copies,
              std::vector<FolderToFinish>& folders)
{
    FolderEntries entries;
    if (const int error = listFolder(source, entries); error != 0)
        return error;
    for (const FolderEntries::Item& item : std::as_const(entries.items)) {
        if (const int result = buildItem(join(source, item.name), join(target, item.name), item.kind, item.hasSidecar,
                                         copies, folders);
            result != 0)
            return result;
        if (const int result = copies.failure(); result != 0)
            return result;
    }
    // The hidden-names file goes along; sidecars come with their items, and a "._" file that
    // is no item's sidecar is an ordinary file of the user's.
    if (entries.hasHidden) {
        // One that is no plain file (a FIFO, a folder) lists nothing and stays behind.
        copies.add([hidden = join(source, ".hidden"), copy = join(target, ".hidden")] {
            const int result = copyPlainFile(hidden, copy, true, false);
            return result == ResultCodes::kNotAFile || result == ResultCodes::kFileNotFound ? 0 : result;
        });
    }
    for (const QByteArray& name : std::as_const(entries.loose)) {
        if (const int result = buildItem(join(source, name), join(target, name), DT_UNKNOWN, false, copies, folders);
            result != 0)
            return result;
    }
    folders.push_back({source, target, info});
    return 0;
}

// Syncs the file system holding path: one flush for a whole built tree costs far less than a
// sync of each of its files.
int syncFileSystemOf(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return ResultCodes::fromErrno(errno);
    const int result = ::syncfs(fd) == 0 ? 0 : ResultCodes::fromErrno(errno);
    ::close(fd);
    return result;
}

// Copies the folder source (described by info) to target, which must not exist. The tree is
// built under a hidden name and renamed into place once all of it is on disk, so a failed copy
// leaves nothing behind.
int copyFolder(const QByteArray& source, const QByteArray& target, const struct stat& info)
{
    QByteArray temp = folderOf(target) + "/.pendrimory-XXXXXX";
    if (!::mkdtemp(temp.data()))
        return ResultCodes::fromErrno(errno);
    std::vector<FolderToFinish> folders;
    int result = 0;
    {
        TaskPool copies;
        result = buildTree(source, temp, info, copies, folders);
        if (result == 0)
            result = copies.finish();
        // Every copy under way ends here, before the tree is finished or removed; after a
        // failure the ones still queued are dropped.
    }
    for (const FolderToFinish& folder : folders) {
        if (result != 0)
            break;
        result = finishFolder(folder);
    }
    // The whole tree is on disk before its name appears.
    if (result == 0)
        result = syncFileSystemOf(temp);
    if (result == 0 && ::renameat2(AT_FDCWD, temp.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) != 0)
        result = ResultCodes::fromErrno(errno);
    if (result != 0) {
        removeOwnTree(temp);
        return result;
    }
    if (const int sidecar = copySidecarOf(source, target, true); sidecar != 0) {
        removeOwnTree(target);
        return sidecar;
    }
    return 0;
}

}

namespace TreeCopy {

int copy(const QByteArray& source, const QByteArray& target)
{
    struct stat info {};
    if (::lstat(source.constData(), &info) != 0)
        return ResultCodes::fromErrno(errno);
    if (S_ISDIR(info.st_mode))
        return copyFolder(source, target, info);
    return copyLeaf(source, target, info, true);
}

}
