#include "formats/QuickTimeMovieAtom.h"

#include "formats/QuickTimeUserData.h"
#include "formats/QuickTimeUserDataList.h"
#include "formats/ResultCodes.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// The line of a failed check, for whoever reads the finding.
void check(bool condition, unsigned line = __builtin_LINE())
{
    if (!condition) {
        std::fprintf(stderr, "check failed at line %u\n", line);
        std::abort();
    }
}

// The contents of the movie's first 'udta', as the editor gets them; found false without one.
QByteArray userDataOf(QByteArrayView movie, bool& found)
{
    found = false;
    QuickTimeUserData::AtomHeader header;
    if (QuickTimeUserData::readAtomHeader(movie.first(qMin<qsizetype>(movie.size(), QuickTimeUserData::kLongestHeader)),
                                          movie.size(), header)
        != 0)
        return {};
    qint64 position = header.headerSize;
    while (position < header.size) {
        const QByteArrayView rest = movie.sliced(position, header.size - position);
        QuickTimeUserData::AtomHeader atom;
        if (QuickTimeUserData::readAtomHeader(rest.first(qMin<qsizetype>(rest.size(), QuickTimeUserData::kLongestHeader)),
                                              rest.size(), atom)
            != 0)
            return {};
        if (atom.type == QuickTimeUserData::kUserData) {
            found = true;
            return rest.sliced(atom.headerSize, atom.size - atom.headerSize).toByteArray();
        }
        position += atom.size;
    }
    return {};
}

struct Rebuilt {
    int code = 0;
    QByteArray movie;
    qint64 growth = 0;
};

Rebuilt rebuilt(QByteArrayView movie, qint64 endInFile, const QByteArray& userData)
{
    Rebuilt r;
    r.movie = "stale";
    r.code = QuickTimeMovieAtom::rebuild(movie, endInFile, userData, r.movie);
    check(r.code == 0 || r.code == ResultCodes::kDamagedFork || r.code == QuickTimeMovieAtom::kChunkOffsetOverflow);
    if (r.code != 0) {
        check(r.movie.isEmpty());
        return r;
    }
    // A whole 'moov' again, holding exactly the new user data.
    QuickTimeUserData::AtomHeader header;
    check(QuickTimeUserData::readAtomHeader(QByteArrayView(r.movie).first(qMin<qsizetype>(r.movie.size(), 16)),
                                            r.movie.size(), header) == 0);
    check(header.type == QuickTimeUserData::kMovie && header.size == r.movie.size());
    bool found = false;
    check(userDataOf(r.movie, found) == userData && found);
    r.growth = r.movie.size() - movie.size();
    return r;
}

}

// A movie's 'moov' atom comes from anyone's camera or editor, and its user data is edited as
// the program edits it. Rebuilding stays inside the bytes, answers success, damage or an
// offset overflow only, and moves what lies behind the movie by exactly its growth: a movie
// rebuilt with new user data and then with its old user data again is the movie rebuilt with
// its old user data at once.
//   byte 0: the edit; bytes 1 and 2: where the movie starts in its file; the rest: the atom.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3)
        return 0;
    const std::uint8_t edit = data[0];
    const qint64 startInFile = (qint64(data[1]) << 8) | data[2];
    const QByteArrayView movie(reinterpret_cast<const char*>(data + 3), qsizetype(size - 3));
    const qint64 endInFile = startInFile + movie.size();

    bool hadUserData = false;
    const QByteArray oldUserData = userDataOf(movie, hadUserData);
    QByteArray newUserData;
    QuickTimeUserDataList items;
    if (QuickTimeUserDataList::decode(oldUserData, items) == 0) {
        switch (edit & 3) {
        case 0:
            items = QuickTimeUserDataList();
            break;
        case 1:
            break;
        case 2:
            if (!items.items().isEmpty())
                items.remove(items.items().first().type, 1);
            break;
        default:
            check(items.appendText(0xA96E616D, 0, QByteArray((edit >> 2) * 37, 'x')) == 0);   // '©nam'
            break;
        }
        newUserData = items.encode();
    } else {
        newUserData = oldUserData.left(edit);
    }

    const Rebuilt changed = rebuilt(movie, endInFile, newUserData);
    const Rebuilt same = rebuilt(movie, endInFile, oldUserData);
    if (changed.code != 0 || same.code != 0)
        return 0;
    // Growing first, so no chunk offset lands between the old and the new end of the movie.
    if (changed.growth >= 0) {
        const Rebuilt back = rebuilt(changed.movie, endInFile + changed.growth, oldUserData);
        check(back.code == 0 && back.movie == same.movie);
    }
    if (same.growth >= 0) {
        const Rebuilt there = rebuilt(same.movie, endInFile + same.growth, newUserData);
        check(there.code == 0 && there.movie == changed.movie);
    }
    return 0;
}
