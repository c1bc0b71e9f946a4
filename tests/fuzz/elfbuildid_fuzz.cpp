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
    return 0;
}
