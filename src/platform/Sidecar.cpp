/*
 * Loads and stores an item's metadata in a companion file beside it. A missing companion reads as
 * empty metadata with success, and writing empty metadata removes the companion, so both
 * directions agree on what absence means.
 */
#include "platform/Sidecar.h"

#include "formats/ResultCodes.h"
#include "platform/BinaryStream.h"
#include "platform/ItemSnapshot.h"
#include "platform/TempFile.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace Sidecar {

namespace {

// A resource fork holds at most 16 MB; a sidecar far beyond that is not one.
constexpr qint64 kMaxSidecarSize = 64LL << 20;

}

QByteArray pathOf(const QByteArray& itemPath)
{
    // "/a/b.txt" becomes "/a/._b.txt". Without a slash, or with nothing after the last one, there
    // is no name to prefix: read() takes the empty result as no metadata, write() refuses it.
    const qsizetype slash = itemPath.lastIndexOf('/');
    if (slash < 0 || slash == itemPath.size() - 1)
        return {};
    return itemPath.left(slash + 1) + "._" + itemPath.mid(slash + 1);
}

bool isSidecarName(const QByteArray& name)
{
    return name.startsWith("._");
}

int readAt(int dirFd, const QByteArray& sidecarPath, MacMetadata& out, qint64 knownSize)
{
    // Cleared first, so a failed read cannot leave the previous item's metadata in out.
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

int read(const QByteArray& itemPath, MacMetadata& out)
{
    out = MacMetadata();
    const QByteArray path = pathOf(itemPath);
    if (path.isEmpty())
        return 0;
    return readAt(AT_FDCWD, path, out);
}

int write(const QByteArray& itemPath, const MacMetadata& metadata)
{
    const QByteArray path = pathOf(itemPath);
    if (path.isEmpty())
        return ResultCodes::kAccessDenied;
    // Declared ahead of the branch so that its scope spans both the removal and the replacement.
    const ItemSnapshot::AfterWrite afterWrite;
    if (metadata.sidecar().isEmpty()) {
        if (::unlink(path.constData()) != 0 && errno != ENOENT)
            return ResultCodes::fromErrno(errno);
        return 0;
    }
    // The new bytes go to a temporary file first; an error before the rename leaves the existing
    // sidecar as it was.
    TempFile temp(path);
    if (const int error = temp.write(metadata.sidecar().encode()); error != 0)
        return error;
    return temp.commit();
}

}
