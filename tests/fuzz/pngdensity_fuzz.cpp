#include "formats/PngDensity.h"

#include "formats/ResultCodes.h"

#include <cstdint>
#include <cstdlib>

// Any bytes may start like a PNG: the chunk walk stays inside them and reports a density only
// with success.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    PngDensity density;
    const int code = PngDensity::read(bytes, density);
    if (code != 0 && code != PngDensity::kNotPng && code != ResultCodes::kDamagedFork)
        std::abort();
    if (code != 0 && density.found)
        std::abort();
    return 0;
}
