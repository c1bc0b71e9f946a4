/*
 * Finds, reads, replaces and removes the "._" file standing next to an item. Reading and writing
 * by item path first derive the sidecar's path and check that its name fits, then either decode
 * the whole file or put a newly encoded one in place through a temporary file. The fork length
 * query opens the sidecar itself, looks only at its header and answers 0 on failure.
 */
#include "items/Sidecar.h"

#include "formats/AppleDouble.h"
#include "formats/ResultCodes.h"
#include "items/BinaryStream.h"
#include "items/ItemSnapshot.h"
#include "items/NativePaths.h"
#include "items/TempFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Sidecar {

namespace {

// A resource fork holds at most 16 MB; a sidecar far beyond that is not one.
constexpr qint64 kMaxSidecarSize = 64LL << 20;
constexpr qsizetype kLongestName = 255;

}

QByteArray pathOf(const QByteArray& itemPath)
{
    const qsizetype slash = NativePaths::lastSlashOf(itemPath);
    if (slash < 0 || slash == itemPath.size() - 1)
        return {};
    // One allocation and two copies: a batch asks for every item it renames.
    QByteArray path(itemPath.size() + 2, Qt::Uninitialized);
    char* out = path.data();
    // For "/a/b" the slash is at 2: three bytes "/a/" are copied, the dot and underscore go to 3
    // and 4, and "b" to 5, six bytes in all.
    std::memcpy(out, itemPath.constData(), size_t(slash + 1));
    out[slash + 1] = '.';
    out[slash + 2] = '_';
    std::memcpy(out + slash + 3, itemPath.constData() + slash + 1, size_t(itemPath.size() - slash - 1));
    return path;
}

bool isSidecarName(QByteArrayView name)
{
    return name.startsWith("._");
}

bool fitsBeside(const QByteArray& itemPath)
{
    const qsizetype nameLength = itemPath.size() - NativePaths::lastSlashOf(itemPath) - 1;
    // sizeof counts the closing NUL, hence the minus one: a name of 253 bytes still fits, one of
    // 254 does not.
    return qsizetype(sizeof "._" - 1) + nameLength <= kLongestName;
}

int readAt(int dirFd, const QByteArray& sidecarPath, MacMetadata& out, qint64 knownSize)
{
    // Cleared first, so a missing sidecar and every error below leave empty metadata, not what the
    // caller had in it before.
    out = MacMetadata();
    QByteArray bytes;
    bool tooBig = false;
    if (const int error = BinaryStream::readWhole(dirFd, sidecarPath, kMaxSidecarSize, bytes, &tooBig, knownSize); error != 0) {
        if (error == ResultCodes::kFileNotFound)
            return 0;
        // A folder, FIFO or device by that name is no sidecar, and is never replaced by one.
        return error == ResultCodes::kNotAFile ? ResultCodes::kDamagedFork : error;
    }
    if (tooBig)
        return ResultCodes::kDamagedFork;
    AppleDouble sidecar;
    if (const int damage = AppleDouble::decode(bytes, sidecar); damage != 0)
        return damage;
    out = MacMetadata(sidecar);
    return 0;
}

std::uint64_t resourceForkLengthAt(int dirFd, const QByteArray& sidecarPath, qint64 knownSize)
{
    // O_NONBLOCK keeps a FIFO of this name from holding up the open; the size check below then
    // sorts out what is no plain file.
    const int fd = ::openat(dirFd, sidecarPath.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW);
    if (fd < 0)
        return 0;
    const qint64 size = BinaryStream::plainFileSize(fd, knownSize);
    if (size < 0 || size > kMaxSidecarSize) {
        ::close(fd);
        return 0;
    }
    char head[AppleDouble::kLongestHeader];
    const auto wanted = static_cast<std::size_t>(std::min<qint64>(size, sizeof head));
    ssize_t got = 0;
    do
        got = ::pread(fd, head, wanted, 0);
    while (got < 0 && errno == EINTR);
    ::close(fd);
    std::uint32_t length = 0;
    if (got < 0 || AppleDouble::resourceForkLength(QByteArrayView(head, got), size, length) != 0)
        return 0;
    return length;
}

int read(const QByteArray& itemPath, MacMetadata& out)
{
    out = MacMetadata();
    const QByteArray path = pathOf(itemPath);
    if (path.isEmpty() || !fitsBeside(itemPath))
        return 0;
    return readAt(AT_FDCWD, path, out);
}

int write(const QByteArray& itemPath, const MacMetadata& metadata)
{
    const QByteArray path = pathOf(itemPath);
    if (path.isEmpty())
        return ResultCodes::kAccessDenied;
    // With no room for a sidecar there is none to remove, so keeping nothing succeeds.
    if (!fitsBeside(itemPath))
        return metadata.sidecar().isEmpty() ? 0 : ResultCodes::kBadName;
    const ItemSnapshot::AfterWrite afterWrite;
    if (metadata.sidecar().isEmpty()) {
        if (::unlink(path.constData()) != 0 && errno != ENOENT)
            return ResultCodes::fromErrno(errno);
        return 0;
    }
    TempFile temp(path);
    if (const int error = temp.write(metadata.sidecar().encode()); error != 0)
        return error;
    // If this fails, the temporary file goes with temp and the old sidecar stays as it was.
    return temp.commit();
}

}
