#include "formats/VersRecord.h"

#include <cstdint>
#include <cstdlib>

// A 'vers' resource comes from a foreign disk's sidecar: decoding stays inside the bytes, and a
// record that decodes still decodes the same with padding after it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    VersRecord::Fields fields;
    if (VersRecord::decode(bytes, fields) != 0) {
        if (!(fields == VersRecord::Fields()))
            std::abort();
        return 0;
    }
    VersRecord::Fields padded;
    if (VersRecord::decode(bytes.toByteArray() + QByteArray(3, '\0'), padded) != 0 || !(padded == fields))
        std::abort();
    return 0;
}
