/*
 * Gathers a movie's duration, media types and largest track frame from its 'moov' bytes. The top
 * atom must fill the given view exactly; then walk splits a container into atoms and hands each to
 * visit, which reads a leaf or calls walk again for a nested container. The results collect in a
 * local object that the reader holds by reference. It reaches out only once the movie header has
 * been decoded too, so a failure at any stage leaves out empty.
 */
#include "formats/QuickTimeMovieFacts.h"

#include "formats/ByteReader.h"
#include "formats/QuickTimeAtomTypes.h"
#include "formats/QuickTimeMovieHeader.h"
#include "formats/QuickTimeUserData.h"
#include "formats/ResultCodes.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace QuickTimeAtomType;

// Before the width in a track header, after version and flags: the times, track id and
// duration (20 bytes in version 0, 32 in version 1), then reserved, layer, group, volume,
// reserved and the matrix.
constexpr qsizetype kBeforeSize0 = 20 + 8 + 2 + 2 + 2 + 2 + 36;
// 84 bytes against the 72 of version 0: two times and the duration each grow from 4 bytes to 8.
constexpr qsizetype kBeforeSize1 = 32 + 8 + 2 + 2 + 2 + 2 + 36;

// Only tracks and their media hold facts that visit reads; the deeper containers are entered so
// that a bad atom size inside them is reported too.
bool isContainer(std::uint32_t type)
{
    return type == kTrack || type == kMedia || type == kMediaInfo || type == kSampleTable || type == kEdits
           || type == kDataInfo;
}

class FactsReader {
public:
    explicit FactsReader(QuickTimeMovieFacts& facts) : m_facts(facts) {}

    // The children of one container, whose contents are bytes and whose type is parent.
    int walk(QByteArrayView bytes, std::uint32_t parent)
    {
        qsizetype position = 0;
        while (position < bytes.size()) {
            const QByteArrayView rest = bytes.sliced(position);
            QuickTimeUserData::AtomHeader atom;
            if (const int err = QuickTimeUserData::readAtomHeader(
                    rest.first(std::min<qsizetype>(rest.size(), QuickTimeUserData::kLongestHeader)), rest.size(), atom);
                err != 0)
                return err;
            const QByteArrayView contents = rest.sliced(atom.headerSize, atom.size - atom.headerSize);
            if (const int err = visit(atom.type, contents, parent); err != 0)
                return err;
            // The size covers at least the header and at most the bytes left, so the loop moves
            // forward and ends exactly at the container's end.
            position += atom.size;
        }
        return 0;
    }

private:
    int visit(std::uint32_t type, QByteArrayView contents, std::uint32_t parent)
    {
        // Tested whatever the parent is; the code passes up through every nested walk and ends the
        // reading.
        if (type == kCompressedMovie)
            return QuickTimeMovieFacts::kCompressedMovie;
        if (type == kTrackHeader && parent == kTrack)
            return trackHeader(contents);
        // The media handler names the media type; the one in 'minf' names a data handler.
        if (type == kHandler && parent == kMedia)
            return handler(contents);
        if (isContainer(type))
            return walk(contents, type);
        return 0;
    }

    int trackHeader(QByteArrayView contents)
    {
        ByteReader in(contents);
        const std::uint8_t version = in.u8();
        in.skip(3);
        in.skip(version == 1 ? kBeforeSize1 : kBeforeSize0);
        const std::uint32_t width = in.u32();     // 16.16 fixed point
        const std::uint32_t height = in.u32();
        if (!in.ok())
            return ResultCodes::kDamagedFork;
        // Width and height grow separately: tracks of 640x360 and 480x480 give 640x480, a frame
        // neither track has. A stored 0x01400000 is 320 pixels.
        m_facts.width = std::max(m_facts.width, int(std::lround(width / 65536.0)));
        m_facts.height = std::max(m_facts.height, int(std::lround(height / 65536.0)));
        return 0;
    }

    int handler(QByteArrayView contents)
    {
        ByteReader in(contents);
        in.skip(4 + 4);    // version and flags, component type
        const std::uint32_t subtype = in.u32();
        if (!in.ok())
            return ResultCodes::kDamagedFork;
        // Two sound tracks leave one entry, at the place of the first.
        if (!m_facts.mediaTypes.contains(subtype))
            m_facts.mediaTypes.append(subtype);
        return 0;
    }

    QuickTimeMovieFacts& m_facts;
};

}

int QuickTimeMovieFacts::decode(QByteArrayView movie, QuickTimeMovieFacts& out)
{
    out = QuickTimeMovieFacts();
    QuickTimeUserData::AtomHeader top;
    if (QuickTimeUserData::readAtomHeader(movie.first(std::min<qsizetype>(movie.size(), QuickTimeUserData::kLongestHeader)),
                                          movie.size(), top)
            != 0
        || top.type != QuickTimeUserData::kMovie || top.size != movie.size())
        return ResultCodes::kDamagedFork;
    QuickTimeMovieFacts found;
    FactsReader reader(found);
    if (const int err = reader.walk(movie.sliced(top.headerSize), QuickTimeUserData::kMovie); err != 0)
        return err;
    QuickTimeMovieHeader header;
    if (const int err = QuickTimeMovieHeader::decode(movie, header); err != 0)
        return err;
    // A duration of 90000 at 600 units per second gives 150 seconds; a time scale of 0 would
    // divide by zero, so it counts as no duration.
    found.durationSeconds = header.timeScale == 0 ? 0.0 : double(header.duration) / double(header.timeScale);
    out = found;
    return 0;
}
