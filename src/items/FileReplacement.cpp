#include "items/FileReplacement.h"

#include "formats/ResultCodes.h"
#include "platform/Date.h"
#include "items/ExtendedAttributes.h"
#include "items/FileWrites.h"
#include "items/FolderItem.h"
#include "items/ItemSnapshot.h"
#include "items/MacMetadata.h"
#include "items/NativePaths.h"
#include "items/Sidecar.h"
#include "items/TemporaryFileJournal.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool sameTime(const struct timespec& a, const struct timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

// The old file's birth time stored as the creation date its sidecar lacks; nothing when the
// sidecar has one, the file system keeps no birth time or the name leaves no room for a sidecar.
int keepCreationDate(int fromFd, const QByteArray& fromPath)
{
    if (!Sidecar::fitsBeside(fromPath))
        return 0;
    struct statx info {};
    if (::statx(fromFd, "", AT_EMPTY_PATH, STATX_BTIME, &info) != 0 || !(info.stx_mask & STATX_BTIME))
        return 0;
    const FolderItem item = FolderItem::fromNativePath(fromPath);
    MacMetadata metadata;
    if (const int error = item.readMetadata(metadata); error != 0)
        return error;
    if (metadata.creationDate() != 0)
        return 0;
    return item.setCreationDate(Date::fromUnixSeconds(info.stx_btime.tv_sec));
}

// A file made at path, which must not exist yet, with bytes.
int writeNew(const QByteArray& path, const QByteArray& bytes)
{
    TempFile file(path);
    if (const int error = file.write(bytes); error != 0)
        return error;
    return file.commit(false);
}

}

FileReplacement::FileReplacement(const QByteArray& path, const ItemIdentity& picked)
    : m_given(path)
    , m_picked(picked)
{
    m_source = openOriginal(path, picked, m_target, m_original, m_status);
    if (m_source >= 0 && !S_ISREG(m_original.st_mode))
        m_status = ResultCodes::kNotAFile;
}

int FileReplacement::openOriginal(const QByteArray& path, const ItemIdentity& picked, QByteArray& target,
                                  struct stat& opened, int& error)
{
    error = 0;
    target = resolvedPath(path);
    if (target.isEmpty()) {
        error = ResultCodes::fromErrno(errno);
        return -1;
    }
    // An item picked as a file is opened by its own name, never through a link put there since.
    const bool followed = !picked.isKnown() || picked.isLink();
    if (picked.isKnown() && !picked.standsFor(ItemIdentity::of(path))) {
        error = ResultCodes::kFileBusy;
        return -1;
    }
    // Non-blocking: a FIFO without a writer would otherwise hold the open forever.
    const int fd = ::open((followed ? target : path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0) {
        error = errno == ELOOP && !followed ? ResultCodes::kFileBusy : ResultCodes::fromErrno(errno);
        return -1;
    }
    if (::fstat(fd, &opened) != 0) {
        error = ResultCodes::fromErrno(errno);
        ::close(fd);
        return -1;
    }
    // Swapped between the look and the open: what was opened is not the item picked, or not
    // what the name resolved to.
    if (!followed
        && (!picked.standsFor(ItemIdentity::of(opened)) || ItemIdentity::of(target) != ItemIdentity::of(opened))) {
        error = ResultCodes::kFileBusy;
        ::close(fd);
        return -1;
    }
    return fd;
}

FileReplacement::~FileReplacement()
{
    if (m_source >= 0)
        ::close(m_source);
}

int FileReplacement::readAll(qint64 limit, QByteArray& bytes)
{
    bytes.clear();
    if (m_status != 0)
        return m_status;
    if (m_original.st_size > limit)
        return 0;
    bytes.resize(static_cast<qsizetype>(m_original.st_size));
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::pread(m_source, bytes.data() + done, static_cast<size_t>(bytes.size() - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ResultCodes::fromErrno(errno);
        if (n == 0)
            break;   // shrunk since it was opened: commit refuses
        done += n;
    }
    bytes.truncate(done);
    return 0;
}

int FileReplacement::temp()
{
    if (m_status != 0)
        return m_status;
    if (!m_temp)
        m_temp = std::make_unique<TempFile>(m_target);
    return m_temp->status();
}

int FileReplacement::write(QByteArrayView bytes)
{
    if (const int error = temp(); error != 0)
        return error;
    return FileWrites::writeAll(m_temp->fd(), bytes);
}

int FileReplacement::copyFromOriginal(qint64 offset, qint64 length)
{
    if (const int error = temp(); error != 0)
        return error;
    return FileWrites::copyRange(m_source, offset, length, m_temp->fd());
}

namespace {

int readRegion(int fd, qint64 offset, qint64 length, QByteArray& out)
{
    out.resize(static_cast<qsizetype>(length));
    qint64 done = 0;
    while (done < length) {
        const ssize_t n = ::pread(fd, out.data() + done, static_cast<size_t>(length - done), offset + done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            out.clear();
            return ResultCodes::fromErrno(errno);
        }
        if (n == 0)
            break;
        done += n;
    }
    out.truncate(static_cast<qsizetype>(done));
    return 0;
}

}

int FileReplacement::readOriginal(qint64 offset, qint64 length, QByteArray& out) const
{
    if (m_status != 0)
        return m_status;
    return readRegion(m_source, offset, length, out);
}

int FileReplacement::readNew(qint64 offset, qint64 length, QByteArray& out)
{
    if (const int error = temp(); error != 0)
        return error;
    return readRegion(m_temp->fd(), offset, length, out);
}

int FileReplacement::newLength(qint64& length)
{
    length = 0;
    if (const int error = temp(); error != 0)
        return error;
    struct stat status {};
    if (::fstat(m_temp->fd(), &status) != 0)
        return ResultCodes::fromErrno(errno);
    length = status.st_size;
    return 0;
}

QByteArray FileReplacement::resolvedPath(const QByteArray& path)
{
    char* real = ::realpath(path.constData(), nullptr);
    if (real == nullptr)
        return {};
    QByteArray result(real);
    std::free(real);
    return result;
}

bool FileReplacement::stillLeadsTo(const QByteArray& path, const ItemIdentity& picked, const QByteArray& target,
                                   const struct stat& opened)
{
    struct stat there {};
    return !target.isEmpty() && resolvedPath(path) == target && ::lstat(target.constData(), &there) == 0
           && there.st_dev == opened.st_dev && there.st_ino == opened.st_ino && there.st_size == opened.st_size
           && sameTime(there.st_mtim, opened.st_mtim) && sameTime(there.st_ctim, opened.st_ctim)
           && (!picked.isKnown() || picked.standsFor(ItemIdentity::of(path)));
}

bool FileReplacement::unchanged() const
{
    return stillLeadsTo(m_given, m_picked, m_target, m_original);
}

int FileReplacement::readyToCommit()
{
    if (const int error = temp(); error != 0)
        return error;
    if (!unchanged()) {
        discard();
        return ResultCodes::kFileBusy;
    }
    if (const int error = keepAttributes(m_source, m_target, m_temp->fd()); error != 0)
        return error;
    m_temp->setMode(m_original.st_mode & 07777u);
    return 0;
}

int FileReplacement::putInPlace()
{
    if (const int error = m_temp->sync(); error != 0)
        return error;
    // The last look, right before the rename: another program's change made while the
    // attributes were kept, a sidecar made or the journal written is not overwritten.
    struct stat made {};
    if (!unchanged() || ::fstat(m_temp->fd(), &made) != 0) {
        discard();
        return ResultCodes::kFileBusy;
    }
    if (const int error = m_temp->commit(true); error != 0)
        return error;
    ItemIdentity::replaced(m_original, made);
    return 0;
}

int FileReplacement::commit()
{
    if (const int error = readyToCommit(); error != 0)
        return error;
    if (const int error = putInPlace(); error != 0)
        return error;
    return FileWrites::syncFolder(NativePaths::folderOf(m_target));
}

int FileReplacement::commitWithSidecar(const std::function<int(QByteArray& sidecar)>& makeSidecar, bool& sidecarWritten)
{
    sidecarWritten = false;
    if (!canCommitWithSidecar())
        return ResultCodes::kParamErr;
    if (const int error = readyToCommit(); error != 0)
        return error;
    QByteArray sidecar;
    struct stat data {};
    struct stat made {};
    // The new sidecar stands beside the temporary file as its own until both move: a start after
    // a kill removes the two, or puts the sidecar beside the data that moved.
    const QByteArray sidecarTemp = Sidecar::pathOf(m_temp->path());
    if (makeSidecar(sidecar) != 0 || sidecar.isEmpty() || ::fstat(m_temp->fd(), &data) != 0
        || writeNew(sidecarTemp, sidecar) != 0 || ::lstat(sidecarTemp.constData(), &made) != 0) {
        ::unlink(sidecarTemp.constData());
        if (const int error = putInPlace(); error != 0)
            return error;
        return FileWrites::syncFolder(NativePaths::folderOf(m_target));
    }
    TemporaryFileJournal::Entry move;
    move.device = data.st_dev;
    move.inode = data.st_ino;
    move.path = m_temp->path();
    move.target = m_target;
    move.sidecarInode = made.st_ino;
    TemporaryFileJournal records(TempFile::journal());
    if (const int error = records.recordMoves({move}); error != 0) {
        ::unlink(sidecarTemp.constData());
        return error;
    }
    const ItemSnapshot::AfterWrite afterWrite(Sidecar::pathOf(m_target));
    int error = putInPlace();
    if (error == 0) {
        sidecarWritten = ::rename(sidecarTemp.constData(), Sidecar::pathOf(m_target).constData()) == 0;
        if (!sidecarWritten)
            ::unlink(sidecarTemp.constData());
        error = FileWrites::syncFolder(NativePaths::folderOf(m_target));
    } else {
        ::unlink(sidecarTemp.constData());
    }
    records.forgetMoves({move});
    return error;
}

bool FileReplacement::canCommitWithSidecar() const
{
    // Not through a link, whose sidecar lies beside the link; not without a journal, since
    // nothing could finish what a kill cut; not where no sidecar fits beside the file.
    return m_given == m_target && !TempFile::journal().isEmpty() && Sidecar::fitsBeside(m_target);
}

int FileReplacement::keepAttributes(int fromFd, const QByteArray& fromPath, int toFd)
{
    struct stat from {};
    if (::fstat(fromFd, &from) != 0)
        return ResultCodes::fromErrno(errno);
    // Only the owner's own files may be given away, and only to their groups: where that is not
    // allowed the new file stays the writer's, as any file the user makes.
    if (::fchown(toFd, from.st_uid, from.st_gid) != 0) {
        if (errno != EPERM)
            return ResultCodes::fromErrno(errno);
        if (::fchown(toFd, static_cast<uid_t>(-1), from.st_gid) != 0 && errno != EPERM)
            return ResultCodes::fromErrno(errno);
    }
    if (const int error = ExtendedAttributes::copy(fromFd, toFd); error != 0)
        return error;
    return keepCreationDate(fromFd, fromPath);
}
