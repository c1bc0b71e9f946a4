#include "items/FileUpdate.h"

#include "formats/ResultCodes.h"
#include "items/FileReplacement.h"
#include "items/FileWrites.h"
#include "items/NativePaths.h"
#include "items/TempFile.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kMostLinks = 40;   // as the kernel follows
constexpr char kLockName[] = ".pendrimory.lock";

// Where path's data live: the path with each link followed, up to the name the last one leads
// to, which may not exist yet. Empty, with errno, for a loop of links.
QByteArray dataPathOf(QByteArray path)
{
    for (int hop = 0; hop <= kMostLinks; ++hop) {
        struct stat status {};
        if (::lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return path;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        if (length <= 0 || length >= ssize_t(sizeof target))
            return path;
        const QByteArray text(target, length);
        path = text.startsWith('/') ? text : NativePaths::join(NativePaths::folderOf(path), text);
    }
    errno = ELOOP;
    return {};
}

// Held on a lock file in the folder of the data: the data's own file is replaced by every
// write, and a lock on it would be a lock on a file already gone.
class FolderLock {
public:
    explicit FolderLock(const QByteArray& folder)
    {
        const QByteArray path = NativePaths::join(folder, kLockName);
        const int flags = O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
        m_fd = ::open(path.constData(), O_RDWR | flags, 0666);
        if (m_fd < 0 && errno == EACCES)
            m_fd = ::open(path.constData(), O_RDONLY | flags, 0666);   // another user's, in a shared folder
        struct stat status {};
        if (m_fd < 0 || ::fstat(m_fd, &status) != 0) {
            m_error = ResultCodes::fromErrno(errno);
            return;
        }
        if (!S_ISREG(status.st_mode)) {
            m_error = ResultCodes::kNotAFile;
            return;
        }
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR) {
                m_error = ResultCodes::fromErrno(errno);
                return;
            }
        }
    }
    ~FolderLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);   // lets go of the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;
    int error() const { return m_error; }

private:
    int m_fd = -1;
    int m_error = 0;
};

// A new file at path, never over one made meanwhile.
int makeNew(const QByteArray& path, const QByteArray& bytes)
{
    TempFile file(path);
    if (const int error = file.write(bytes); error != 0)
        return error;
    if (const int error = file.commit(false); error != 0)
        return error;
    return FileWrites::syncFolder(NativePaths::folderOf(path));
}

// The file's data replaced by what change makes of them; readOld false hands it nothing.
int replaceWhole(const QByteArray& path, const FileUpdate::Change& change, bool readOld)
{
    FileReplacement replacement(path);
    QByteArray next;
    if (replacement.status() == ResultCodes::kFileNotFound) {
        const QByteArray at = dataPathOf(path);
        if (at.isEmpty())
            return ResultCodes::fromErrno(errno);
        if (const int error = change({}, false, next); error != 0)
            return error;
        return makeNew(at, next);
    }
    if (replacement.status() != 0)
        return replacement.status();
    QByteArray old;
    if (readOld) {
        if (replacement.original().st_size > FileUpdate::kLargestFile)
            return ResultCodes::kParamErr;
        if (const int error = replacement.readAll(FileUpdate::kLargestFile, old); error != 0)
            return error;
    }
    if (const int error = change(old, true, next); error != 0)
        return error;
    if (const int error = replacement.write(next); error != 0)
        return error;
    return replacement.commit();
}

}

namespace FileUpdate {

int write(const QByteArray& path, const QByteArray& bytes)
{
    const auto whole = [&bytes](const QByteArray&, bool, QByteArray& next) {
        next = bytes;
        return 0;
    };
    return replaceWhole(path, whole, false);
}

int update(const QByteArray& path, const Change& change)
{
    const QByteArray at = dataPathOf(path);
    if (at.isEmpty())
        return ResultCodes::fromErrno(errno);
    const FolderLock lock(NativePaths::folderOf(at));
    if (lock.error() != 0)
        return lock.error();
    return replaceWhole(path, change, true);
}

}
