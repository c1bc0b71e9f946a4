#include "formats/ElfBuildId.h"

#include "formats/ResultCodes.h"

#include <cstdint>
#include <cstdlib>

// Any file may start like an ELF program: the tables and notes it points at are read only
// inside the file, and an id is only given with success.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QByteArray id = "stale";
    const int code = ElfBuildId::decode(bytes, id);
    if ((code == 0) == id.isEmpty())
        std::abort();
    if (code != 0 && code != ResultCodes::kDamagedFork && code != ResultCodes::kResourceNotFound)
        std::abort();

    // A file that claims more bytes than its reads give (cut while it is read).
    const ElfBuildId::ReadAt readAt = [bytes](qint64 offset, qint64 length) {
        if (offset < 0 || length < 0 || offset >= bytes.size())
            return QByteArray();
        return bytes.sliced(qsizetype(offset), qsizetype(qMin<qint64>(length, bytes.size() - offset))).toByteArray();
    };
    QByteArray claimed = "stale";
    const int claimedCode = ElfBuildId::decode(readAt, bytes.size() * 2 + 64, claimed);
    if ((claimedCode == 0) == claimed.isEmpty())
        std::abort();
    if (claimedCode != 0 && claimedCode != ResultCodes::kDamagedFork && claimedCode != ResultCodes::kResourceNotFound)
        std::abort();
    return 0;
}
