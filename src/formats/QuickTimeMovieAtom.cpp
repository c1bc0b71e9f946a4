#include "formats/QuickTimeMovieAtom.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/QuickTimeAtomTypes.h"
#include "formats/QuickTimeUserData.h"
#include "formats/ResultCodes.h"

#include <QtNumeric>

#include <cstdint>
#include <limits>

namespace {

using namespace QuickTimeAtomType;

// The containers from the movie down to the chunk offsets.
constexpr std::uint32_t kPath[] = {kTrack, kMedia, kMediaInfo, kSampleTable};
constexpr int kMovieShortHeader = 8;
constexpr int kFullBoxHeader = 8;                     // version and flags u32, entry count u32
constexpr std::uint64_t kLargestOffset = std::numeric_limits<qint64>::max();   // the last byte a file can have

// Calls visit(header, start of the atom) for each atom of bytes[from, to).
template <typename Visit>
int eachAtom(QByteArrayView bytes, qint64 from, qint64 to, Visit visit)
{
    qint64 position = from;
    while (position < to) {
        const QByteArrayView rest = bytes.sliced(position, to - position);
        QuickTimeUserData::AtomHeader header;
        if (const int err = QuickTimeUserData::readAtomHeader(
                rest.first(qMin<qint64>(rest.size(), QuickTimeUserData::kLongestHeader)), rest.size(), header);
            err != 0)
            return err;
        if (const int err = visit(header, position); err != 0)
            return err;
        position += header.size;
    }
    return 0;
}

// Moves the chunk offsets of one 'stco' or 'co64' in place.
int shiftOffsets(QByteArray& movie, std::uint32_t type, qint64 at, qint64 size, qint64 endInFile, qint64 growth)
{
    const int width = type == kChunkOffsets64 ? 8 : 4;
    ByteReader in(QByteArrayView(movie).sliced(at, size));
    in.skip(4);
    const std::uint32_t count = in.u32();
    if (!in.ok() || qint64(count) > (size - kFullBoxHeader) / width)
        return ResultCodes::kDamagedFork;
    ByteWriter out(movie);
    const std::uint64_t limit = width == 4 ? std::numeric_limits<std::uint32_t>::max() : kLargestOffset;
    for (std::uint32_t i = 0; i < count; ++i) {
        const qint64 field = at + kFullBoxHeader + qint64(i) * width;
        const std::uint64_t offset = in.readUnsigned(width);
        if (offset < std::uint64_t(endInFile))
            continue;
        // Checked, never wrapped: an offset no file can reach, or one pushed past what its
        // table holds, would come round to some other chunk.
        qint64 moved = 0;
        if (offset > kLargestOffset || qAddOverflow(qint64(offset), growth, &moved) || moved < 0
            || std::uint64_t(moved) > limit)
            return QuickTimeMovieAtom::kChunkOffsetOverflow;
        out.patchUnsigned(field, width, std::uint64_t(moved));
    }
    return in.ok() && out.ok() ? 0 : ResultCodes::kDamagedFork;
}

int shiftIn(QByteArray& movie, qint64 from, qint64 to, int depth, qint64 endInFile, qint64 growth)
{
    return eachAtom(movie, from, to, [&](const QuickTimeUserData::AtomHeader& header, qint64 start) {
        const qint64 contents = start + header.headerSize;
        const qint64 end = start + header.size;
        if (depth < 4)
            return header.type == kPath[depth] ? shiftIn(movie, contents, end, depth + 1, endInFile, growth) : 0;
        if (header.type == kChunkOffsets || header.type == kChunkOffsets64)
            return shiftOffsets(movie, header.type, contents, end - contents, endInFile, growth);
        return 0;
    });
}

// Whether the chunk offsets under bytes[from, to) all point outside [start, end).
int offsetsOutside(QByteArrayView movie, qint64 from, qint64 to, int depth, qint64 start, qint64 end)
{
    return eachAtom(movie, from, to, [&](const QuickTimeUserData::AtomHeader& header, qint64 at) {
        const qint64 contents = at + header.headerSize;
        const qint64 atomEnd = at + header.size;
        if (depth < 4)
            return header.type == kPath[depth] ? offsetsOutside(movie, contents, atomEnd, depth + 1, start, end) : 0;
        if (header.type != kChunkOffsets && header.type != kChunkOffsets64)
            return 0;
        const int width = header.type == kChunkOffsets64 ? 8 : 4;
        ByteReader in(movie.sliced(contents, atomEnd - contents));
        in.skip(4);
        const std::uint32_t count = in.u32();
        if (!in.ok() || qint64(count) > (atomEnd - contents - kFullBoxHeader) / width)
            return ResultCodes::kDamagedFork;
        for (std::uint32_t i = 0; i < count; ++i) {
            const std::uint64_t offset = in.readUnsigned(width);
            if (offset >= std::uint64_t(start) && offset < std::uint64_t(end))
                return QuickTimeMovieAtom::kMediaInsideMovie;
        }
        return in.ok() ? 0 : ResultCodes::kDamagedFork;
    });
}

void appendAtom(ByteWriter& out, std::uint32_t type, QByteArrayView contents)
{
    out.u32(std::uint32_t(kMovieShortHeader + contents.size())).u32(type).bytes(contents);
}

// The header of movie, which must be one whole 'moov' atom. 0, or kDamagedFork.
int wholeMovieHeader(QByteArrayView movie, QuickTimeUserData::AtomHeader& header)
{
    if (const int err = QuickTimeUserData::readAtomHeader(movie.first(qMin<qint64>(movie.size(), QuickTimeUserData::kLongestHeader)),
                                                         movie.size(), header);
        err != 0)
        return err;
    if (header.type != kMovie || header.size != movie.size())
        return ResultCodes::kDamagedFork;
    return 0;
}

}

int QuickTimeMovieAtom::rebuild(QByteArrayView movie, qint64 endInFile, const QByteArray& userData, QByteArray& out)
{
    out.clear();
    QuickTimeUserData::AtomHeader header;
    if (const int err = wholeMovieHeader(movie, header); err != 0)
        return err;
    if (qint64(userData.size()) + kMovieShortHeader > qint64(std::numeric_limits<std::uint32_t>::max()))
        return ResultCodes::kParamErr;

    QByteArray children;
    ByteWriter child(children);
    bool placed = false;
    qsizetype toTheEnd = -1;     // where a child whose size runs to the end of the movie starts
    const int walked = eachAtom(movie, header.headerSize, movie.size(),
                                [&](const QuickTimeUserData::AtomHeader& atom, qint64 start) {
        if (atom.type == QuickTimeUserData::kUserData && !placed) {
            appendAtom(child, atom.type, userData);
            placed = true;
        } else {
            if (ByteReader(movie.sliced(start)).u32() == 0)
                toTheEnd = children.size();
            child.bytes(movie.sliced(start, atom.size));   // exactly as it stood, header form too
        }
        return 0;
    });
    if (walked != 0)
        return walked;
    if (!placed) {
        // Behind a child that runs to the end, the user data would be read as part of it.
        QByteArray atom;
        ByteWriter added(atom);
        appendAtom(added, QuickTimeUserData::kUserData, userData);
        children.insert(toTheEnd >= 0 ? toTheEnd : children.size(), atom);
    }

    // The header keeps its form; a 32-bit size that no longer fits takes the wide one.
    const bool wide = header.headerSize == QuickTimeUserData::kLongestHeader
                      || kMovieShortHeader + children.size() > qint64(std::numeric_limits<std::uint32_t>::max());
    QByteArray rebuilt;
    ByteWriter top(rebuilt);
    const int headerSize = wide ? QuickTimeUserData::kLongestHeader : kMovieShortHeader;
    if (wide)
        top.u32(1).u32(QuickTimeUserData::kMovie).u64(std::uint64_t(headerSize + children.size()));
    else
        top.u32(std::uint32_t(headerSize + children.size())).u32(QuickTimeUserData::kMovie);
    top.bytes(children);
    const qint64 growth = rebuilt.size() - movie.size();
    if (growth != 0) {
        if (const int err = shiftIn(rebuilt, headerSize, rebuilt.size(), 0, endInFile, growth); err != 0)
            return err;
    }
    out = rebuilt;
    return 0;
}

int QuickTimeMovieAtom::checkMediaOutside(QByteArrayView movie, qint64 start)
{
    QuickTimeUserData::AtomHeader header;
    if (const int err = wholeMovieHeader(movie, header); err != 0)
        return err;
    return offsetsOutside(movie, header.headerSize, movie.size(), 0, start, start + movie.size());
}

QByteArray QuickTimeMovieAtom::emptyMovieFile(const QByteArray& userData)
{
    constexpr std::uint32_t kTimeScale = 600;
    constexpr std::uint32_t kIdentity[] = {0x10000, 0, 0, 0, 0x10000, 0, 0, 0, 0x40000000};

    QByteArray header;
    ByteWriter mvhd(header);
    mvhd.u32(0).u32(0).u32(0).u32(kTimeScale).u32(0);     // version and flags, times, duration
    mvhd.u32(0x10000).u16(0x100).bytes(QByteArray(10, '\0'));   // rate 1.0, volume 1.0
    for (const std::uint32_t value : kIdentity)
        mvhd.u32(value);
    mvhd.bytes(QByteArray(6 * 4, '\0')).u32(1);           // preview, poster, selection, current; next track 1

    QByteArray movie;
    ByteWriter children(movie);
    appendAtom(children, kMovieHeader, header);
    appendAtom(children, QuickTimeUserData::kUserData, userData);
    QByteArray file;
    ByteWriter out(file);
    QByteArray brands;
    ByteWriter(brands).u32(kQuickTime).u32(0x20050300).u32(kQuickTime);
    appendAtom(out, kFileType, brands);
    appendAtom(out, QuickTimeUserData::kMovie, movie);
    return file;
}
