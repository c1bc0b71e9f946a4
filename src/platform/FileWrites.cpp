/*
 * Both functions work on raw descriptors and hand back 0 or errno turned into a result code.
 */
#include "platform/FileWrites.h"

#include "formats/ResultCodes.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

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
        // After a short write of 3 out of 10 bytes, the next call starts at byte 3 and asks for 7.
        done += n;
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
