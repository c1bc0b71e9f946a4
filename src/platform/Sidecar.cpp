#include "platform/Sidecar.h"

#include "formats/ResultCodes.h"
#include "platform/BinaryStream.h"
#include "platform/TempFile.h"

#include <cerrno>
#include <unistd.h>

namespace Sidecar {

namespace {

// A resource fork holds at most 16 MB; a sidecar far beyond that is not one.
constexpr qint64 kMaxSidecarSize = 64LL << 20;

}

QByteArray pathOf(const QByteArray& itemPath)
{
    const qsizetype slash = itemPath.lastIndexOf('/');
    if (slash < 0 || slash == itemPath.size() - 1)
        return {};
    return itemPath.left(slash + 1) + "._" + itemPath.mid(slash + 1);
}

bool isSidecarName(const QByteArray& name)
{
    return name.startsWith("._");
}

int read(const QByteArray& itemPath, MacMetadata& out)
{
    out = MacMetadata();
    const QByteArray path = pathOf(itemPath);
    if (path.isEmpty())
        return 0;
    int error = 0;
    auto stream = BinaryStream::open(path, BinaryStream::Mode::Read, &error);
    if (!stream) {
        if (error == ResultCodes::kFileNotFound)
            return 0;
        // A folder, FIFO or device by that name is no sidecar, and is never replaced by one.
        return error == ResultCodes::kNotAFile ? ResultCodes::kDamagedFork : error;
    }
    if (stream->Length() > kMaxSidecarSize)
        return ResultCodes::kDamagedFork;
    const QByteArray bytes = stream->Read(stream->Length());
    if (stream->LastError() != 0)
        return stream->LastError();
    AppleDouble sidecar;
    if (const int damage = AppleDouble::decode(bytes, sidecar); damage != 0)
        return damage;
    out = MacMetadata(sidecar);
    return 0;
}

int write(const QByteArray& itemPath, const MacMetadata& metadata)
{
    const QByteArray path = pathOf(itemPath);
    if (path.isEmpty())
        return ResultCodes::kAccessDenied;
    if (metadata.sidecar().isEmpty()) {
        if (::unlink(path.constData()) != 0 && errno != ENOENT)
            return ResultCodes::fromErrno(errno);
        return 0;
    }
    TempFile temp(path);
    if (const int error = temp.write(metadata.sidecar().encode()); error != 0)
        return error;
    return temp.commit();
}

}
