/*
 * Finds the movie header among the direct children of a 'moov' atom and reads the time scale,
 * duration and poster time from it. decode steps from atom to atom through headerAt until the
 * first movie header, which readHeader then takes apart by version. Atoms behind that header are
 * not looked at, so success says nothing about them.
 */
#include "formats/QuickTimeMovieHeader.h"

#include "formats/ByteReader.h"
#include "formats/QuickTimeAtomTypes.h"
#include "formats/QuickTimeUserData.h"
#include "formats/ResultCodes.h"

#include <algorithm>

namespace {

using QuickTimeAtomType::kMovieHeader;
// After the times: rate, volume, ten reserved bytes, the matrix, preview time and duration.
constexpr qsizetype kBeforePoster = 4 + 2 + 10 + 36 + 4 + 4;

// Needs at to be no greater than the size of bytes, as slicing demands. The atom is measured
// against everything from at to the end of bytes.
QuickTimeUserData::AtomHeader headerAt(QByteArrayView bytes, qsizetype at, int& error)
{
    QuickTimeUserData::AtomHeader header;
    const QByteArrayView rest = bytes.sliced(at);
    error = QuickTimeUserData::readAtomHeader(rest.first(std::min<qsizetype>(rest.size(), QuickTimeUserData::kLongestHeader)),
                                              rest.size(), header);
    return header;
}

// The poster time stands at byte 80 of the body in version 0 and at byte 92 in version 1, whose
// times and duration are wider. The one check at the end covers all the reads, so out may be
// partly filled on failure.
int readHeader(QByteArrayView body, QuickTimeMovieHeader& out)
{
    ByteReader reader(body);
    const std::uint8_t version = reader.u8();
    reader.skip(3);
    if (version == 1) {
        reader.skip(16);
        out.timeScale = reader.u32();
        out.duration = reader.u64();
    } else {
        reader.skip(8);
        out.timeScale = reader.u32();
        out.duration = reader.u32();
    }
    reader.skip(kBeforePoster);
    out.posterTime = reader.u32();
    return reader.ok() ? 0 : ResultCodes::kDamagedFork;
}

}

double QuickTimeMovieHeader::posterSeconds() const
{
    // A poster time of 1200 at 600 units per second is 2.0 seconds.
    return timeScale == 0 ? 0.0 : double(posterTime) / double(timeScale);
}

int QuickTimeMovieHeader::decode(QByteArrayView movie, QuickTimeMovieHeader& out)
{
    out = QuickTimeMovieHeader();
    int error = 0;
    const QuickTimeUserData::AtomHeader top = headerAt(movie, 0, error);
    if (error != 0 || top.type != QuickTimeUserData::kMovie)
        return ResultCodes::kDamagedFork;
    qsizetype position = top.headerSize;
    while (position < top.size) {
        // Cutting the view to the atom's own size keeps a child from reaching into bytes that
        // follow the movie.
        const QuickTimeUserData::AtomHeader atom = headerAt(movie.first(top.size), position, error);
        if (error != 0)
            return ResultCodes::kDamagedFork;
        if (atom.type == kMovieHeader) {
            QuickTimeMovieHeader found;
            if (readHeader(movie.sliced(position + atom.headerSize, atom.size - atom.headerSize), found) != 0)
                return ResultCodes::kDamagedFork;
            out = found;
            return 0;
        }
        position += atom.size;
    }
    return ResultCodes::kDamagedFork;
}
