#include "formats/QuickTimeMovieHeader.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

// A movie's header comes from any file: reading stays inside the bytes, a failure leaves the
// header empty, and the poster time is a number.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QuickTimeMovieHeader header;
    const int code = QuickTimeMovieHeader::decode(bytes, header);
    if (code != 0 && (header.timeScale != 0 || header.duration != 0 || header.posterTime != 0))
        std::abort();
    if (!std::isfinite(header.posterSeconds()) || header.posterSeconds() < 0)
        std::abort();
    return 0;
}
