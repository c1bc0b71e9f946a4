/*
 * Reads atom headers and collects the international texts of a movie's user data. decode walks the
 * top-level atoms of a file and gives the contents of each movie to decodeMovie, which walks down
 * to the user data and splits its text items. Both step through AtomWalk, which relies on
 * readAtomHeader for sizes that stay inside the container. Each level gathers into a local object
 * and hands it over only after its walk reached the end, so damage found late discards the earlier
 * texts.
 */
#include "formats/QuickTimeUserData.h"

#include "formats/ByteReader.h"
#include "formats/ResultCodes.h"

namespace {

constexpr std::uint8_t kTextMark = 0xA9;     // '©' in Mac Roman
constexpr int kShortHeader = 8;

// The atoms of one container, in order; each call answers the next, or false at the end.
class AtomWalk {
public:
    explicit AtomWalk(QByteArrayView bytes) : m_bytes(bytes) {}

    // 0 with the next atom's header and contents, 1 at the end, kDamagedFork on damage.
    int next(QuickTimeUserData::AtomHeader& header, QByteArrayView& contents, bool zeroEnds)
    {
        const qint64 left = m_bytes.size() - m_position;
        if (left == 0)
            return 1;
        const QByteArrayView rest = m_bytes.sliced(m_position);
        // Four bytes are too few for an atom header, so without this test a terminated list would
        // count as damaged. The zero is taken as an end only when nothing follows it.
        if (zeroEnds && left == 4 && ByteReader(rest).u32() == 0)
            return 1;
        const int err = QuickTimeUserData::readAtomHeader(rest.first(qMin<qint64>(left, QuickTimeUserData::kLongestHeader)),
                                                          left, header);
        if (err != 0)
            return err;
        contents = rest.sliced(header.headerSize, header.size - header.headerSize);
        m_position += header.size;
        return 0;
    }

private:
    // A view, not a copy: the bytes must outlive the walk and the contents it hands out.
    QByteArrayView m_bytes;
    qint64 m_position = 0;
};

}

int QuickTimeUserData::readAtomHeader(QByteArrayView header, qint64 available, AtomHeader& out)
{
    out = AtomHeader();
    ByteReader in(header);
    const std::uint32_t size32 = in.u32();
    const std::uint32_t type = in.u32();
    if (!in.ok() || available < kShortHeader)
        return ResultCodes::kDamagedFork;
    qint64 size = size32;
    int headerSize = kShortHeader;
    if (size32 == 1) {
        // Compared while still unsigned, since a value past 2^63 - 1 would turn negative in
        // qint64.
        const std::uint64_t size64 = in.u64();
        if (!in.ok() || available < kLongestHeader || size64 > std::uint64_t(available))
            return ResultCodes::kDamagedFork;
        size = qint64(size64);
        headerSize = kLongestHeader;
    } else if (size32 == 0) {
        size = available;
    }
    // Refuses sizes 2 to 7, and 64-bit sizes below 16. Callers build on this: contents never get a
    // negative length, and each step moves at least 8 bytes.
    if (size < headerSize || size > available)
        return ResultCodes::kDamagedFork;
    out = {type, size, headerSize};
    return 0;
}

int QuickTimeUserData::decode(QByteArrayView file, QuickTimeUserData& out)
{
    out = QuickTimeUserData();
    QuickTimeUserData found;
    AtomWalk walk(file);
    AtomHeader header;
    QByteArrayView contents;
    int step;
    while ((step = walk.next(header, contents, false)) == 0) {
        // Other atoms are passed over by their size alone, though a damaged size still fails the
        // whole file.
        if (header.type != kMovie)
            continue;
        QuickTimeUserData movie;
        if (const int err = decodeMovie(contents, movie); err != 0)
            return err;
        // Several movies in one file add their texts together, in file order.
        found.m_texts.append(movie.m_texts);
    }
    if (step != 1)
        return step;
    out = found;
    return 0;
}

int QuickTimeUserData::decodeMovie(QByteArrayView movie, QuickTimeUserData& out)
{
    out = QuickTimeUserData();
    QuickTimeUserData found;
    AtomWalk walk(movie);
    AtomHeader header;
    QByteArrayView contents;
    int step;
    while ((step = walk.next(header, contents, false)) == 0) {
        if (header.type != kUserData)
            continue;
        AtomWalk items(contents);
        AtomHeader item;
        QByteArrayView texts;
        int itemStep;
        while ((itemStep = items.next(item, texts, true)) == 0) {
            // The first of the four type bytes is the highest: '©nam' is 0xA96E616D, and shifting
            // by 24 leaves 0xA9. Other items are skipped without a look at their contents.
            if ((item.type >> 24) != kTextMark)
                continue;
            ByteReader in(texts);
            // A text of 5 bytes takes 9 with its length and region. One to three stray bytes at
            // the end cannot form a length and region, so they count as damage.
            while (!in.atEnd()) {
                const std::uint16_t length = in.u16();
                const std::uint16_t region = in.u16();
                const QByteArray bytes = in.bytes(length);
                if (!in.ok())
                    return ResultCodes::kDamagedFork;
                found.m_texts.append({item.type, region, bytes});
            }
        }
        if (itemStep != 1)
            return itemStep;
    }
    if (step != 1)
        return step;
    out = found;
    return 0;
}

QByteArray QuickTimeUserData::text(std::uint32_t type, std::uint16_t region, QByteArrayView separator) const
{
    QByteArray joined;
    bool first = true;
    for (const Text& text : m_texts) {
        if (text.type != type || text.region != region)
            continue;
        // A flag rather than a test for an empty result, because the first text may itself be
        // empty: "" and "b" joined by "/" give "/b".
        if (!first)
            joined.append(separator);
        joined.append(text.bytes);
        first = false;
    }
    return joined;
}

// Tells an empty text from a missing one; text() answers both with an empty array.
bool QuickTimeUserData::hasText(std::uint32_t type, std::uint16_t region) const
{
    for (const Text& text : m_texts) {
        if (text.type == type && text.region == region)
            return true;
    }
    return false;
}
