#include "formats/PnotIds.h"
#include "formats/PnotRecord.h"

#include <cstdint>
#include <cstdlib>

// A preview record comes from any sidecar: reading stays inside the bytes, a record reads
// whole or not at all, and an id found in a record is still found, the same, with bytes after it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    PnotRecord::Fields fields;
    const int code = PnotRecord::decode(bytes, fields);
    if ((code == 0) != (bytes.size() >= PnotRecord::kShortSize) || (code != 0 && !(fields == PnotRecord::Fields())))
        std::abort();
    if (code == 0 && fields.hasBig != (bytes.size() >= PnotRecord::kLongSize))
        std::abort();

    int smallId = -1;
    int bigId = -1;
    PnotIds::read(bytes, smallId, bigId);
    if (smallId < -1 || smallId > 0xFFFF || bigId < -1 || bigId > 0xFFFF)
        std::abort();
    int paddedSmall = -1;
    int paddedBig = -1;
    PnotIds::read(bytes.toByteArray() + QByteArray(2, '\x7F'), paddedSmall, paddedBig);
    if ((smallId != -1 && paddedSmall != smallId) || (bigId != -1 && paddedBig != bigId))
        std::abort();
    return 0;
}
