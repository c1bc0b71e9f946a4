#include "formats/QuickTimeMovieAtom.h"
#include "formats/QuickTimeMovieFacts.h"
#include "formats/ResultCodes.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, unsigned line = __builtin_LINE())
{
    if (!condition) {
        std::fprintf(stderr, "check failed at line %u\n", line);
        std::abort();
    }
}

}

// A movie's tables come from any file: reading them stays inside the bytes, a failure leaves
// nothing behind, and what is read is a duration, sizes and media types that make sense. The
// check for media inside the movie answers only its own codes.
//   bytes 0 and 1: where the movie starts in its file; the rest: the 'moov' atom.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const qint64 start = (qint64(data[0]) << 8) | data[1];
    const QByteArrayView movie(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    QuickTimeMovieFacts facts;
    facts.width = 1;
    const int code = QuickTimeMovieFacts::decode(movie, facts);
    check(code == 0 || code == ResultCodes::kDamagedFork || code == QuickTimeMovieFacts::kCompressedMovie);
    if (code != 0)
        check(facts.width == 0 && facts.height == 0 && facts.mediaTypes.isEmpty() && facts.durationSeconds == 0.0);
    check(std::isfinite(facts.durationSeconds) && facts.durationSeconds >= 0);
    check(facts.width >= 0 && facts.height >= 0);
    for (qsizetype i = 0; i < facts.mediaTypes.size(); ++i)
        check(facts.mediaTypes.indexOf(facts.mediaTypes.at(i)) == i);

    const int outside = QuickTimeMovieAtom::checkMediaOutside(movie, start);
    check(outside == 0 || outside == ResultCodes::kDamagedFork || outside == QuickTimeMovieAtom::kMediaInsideMovie);
    return 0;
}
