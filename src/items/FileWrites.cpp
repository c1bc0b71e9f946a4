/*
 * Loops around write, copy_file_range and pread that carry on after interruptions and short
 * counts, and an fsync for a folder. A failure is turned into a result code from errno at once,
 * before another call can change it. copyRange starts in the kernel and, where the pair of files
 * does not allow that, goes on through a buffer whose contents it hands to writeAll.
 */
#include "items/FileWrites.h"

#include "formats/ResultCodes.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

#include <QtGlobal>

namespace FileWrites {

int writeAll(int fd, QByteArrayView bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ResultCodes::fromErrno(errno);
        done += n;
    }
    return 0;
}

int copyRange(int from, qint64 offset, qint64 length, int to)
{
    constexpr qint64 kSlice = qint64(1) << 30;
    constexpr qint64 kBuffer = qint64(1) << 20;
    off_t at = static_cast<off_t>(offset);
    qint64 left = length;
    bool kernel = true;
    QByteArray buffer;
    while (left > 0) {
        if (kernel) {
            // The call advances at itself and moves the target's own file position, so the
            // buffered way can take over with the same at and left.
            const ssize_t n = ::copy_file_range(from, &at, to, nullptr, static_cast<size_t>(qMin(left, kSlice)), 0);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                kernel = false;   // this pair of files cannot: copy through a buffer
                continue;
            }
            if (n < 0)
                return ResultCodes::fromErrno(errno);
            if (n == 0)
                return ResultCodes::kDamagedFork;
            left -= n;
            continue;
        }
        // Made on the first buffered pass, so a copy within the kernel allocates nothing.
        if (buffer.isEmpty())
            buffer.resize(kBuffer);
        const ssize_t n = ::pread(from, buffer.data(), static_cast<size_t>(qMin(left, kBuffer)), at);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return ResultCodes::fromErrno(errno);
        if (n == 0)
            return ResultCodes::kDamagedFork;
        if (const int err = writeAll(to, QByteArrayView(buffer.constData(), n)); err != 0)
            return err;
        at += n;
        left -= n;
    }
    return 0;
}

int syncFolder(const QByteArray& folderPath)
{
    const int fd = ::open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return ResultCodes::fromErrno(errno);
    // errno is read before close, which could overwrite it.
    const int result = ::fsync(fd) == 0 ? 0 : ResultCodes::fromErrno(errno);
    ::close(fd);
    return result;
}

}
