/*
 * Finds a track's number in a movie atom and gives checked access to the items of a user-data
 * list. The user-data calls test their arguments, hand the work to the list and pass a failure
 * through one helper, which records it in an error value shared by the whole process. Results are
 * still returned directly; the shared value lets a caller make several calls and ask once
 * afterwards. Adding text in one step is built from the calls for adding an item, filling it and
 * removing it again.
 */
#include "formats/QT_API.h"

#include "formats/ByteReader.h"
#include "formats/QuickTimeAtomTypes.h"
#include "formats/QuickTimeUserData.h"
#include "formats/ResultCodes.h"

#include <atomic>
#include <new>

namespace QT_API {

namespace {

using QuickTimeAtomType::kTrack;
using QuickTimeAtomType::kTrackHeader;

// One value for all threads: clearing it in one thread also drops an error noted by another.
std::atomic<int> stickyError{0};

// Notes err as the sticky error when none is noted yet; returns it.
int noted(int err)
{
    if (err != 0) {
        int none = 0;
        // The exchange succeeds only while the value is 0, in one atomic step, so the first error
        // stays: after -109, a later -99991 is returned to its caller but not stored.
        stickyError.compare_exchange_strong(none, err);
    }
    return err;
}

// The atoms of contents, each given its type and contents; false at a damaged one.
template<typename Visit>
bool eachAtom(QByteArrayView contents, Visit visit)
{
    // The visitor returns false to stop early, which still counts as success; only an unreadable
    // header makes the result false.
    qsizetype position = 0;
    while (position < contents.size()) {
        const QByteArrayView rest = contents.sliced(position);
        // Four zero bytes at the very end are a terminator, too short for an atom header, and must
        // not be taken for damage.
        if (rest.size() == 4 && ByteReader(rest).u32() == 0)
            return true;
        QuickTimeUserData::AtomHeader header;
        if (QuickTimeUserData::readAtomHeader(rest.first(qMin<qsizetype>(rest.size(), QuickTimeUserData::kLongestHeader)),
                                              rest.size(), header)
            != 0)
            return false;
        if (!visit(header.type, rest.sliced(header.headerSize, header.size - header.headerSize)))
            return true;
        position += header.size;
    }
    return true;
}

// The id in a track header: version 0 keeps 32-bit times before it, version 1 64-bit ones.
bool trackIdOf(QByteArrayView trackHeader, std::uint32_t& id)
{
    ByteReader in(trackHeader);
    const std::uint8_t version = in.u8();
    // The id is at byte 12 in version 0 (4 + 8) and at byte 20 in version 1 (4 + 16).
    in.skip(3 + (version == 1 ? 16 : 8));
    id = in.u32();
    return in.ok();
}

}

int GetMovieTrackTB(QByteArrayView movieAtom, std::uint32_t trackId)
{
    try {
        QuickTimeUserData::AtomHeader movie;
        if (QuickTimeUserData::readAtomHeader(
                movieAtom.first(qMin<qsizetype>(movieAtom.size(), QuickTimeUserData::kLongestHeader)), movieAtom.size(), movie)
                != 0
            || movie.type != QuickTimeUserData::kMovie)
            return 0;
        int track = 0;
        int found = 0;
        eachAtom(movieAtom.sliced(movie.headerSize, movie.size - movie.headerSize),
                 [&](std::uint32_t type, QByteArrayView contents) {
                     if (type != kTrack)
                         return true;
                     // Tracks are counted before their header is looked at, so with ids 5 and 9,
                     // asking for 9 gives 2, the position and not the id.
                     ++track;
                     eachAtom(contents, [&](std::uint32_t inner, QByteArrayView header) {
                         std::uint32_t id = 0;
                         if (inner == kTrackHeader && trackIdOf(header, id) && id == trackId)
                             found = track;
                         // Nothing after the track header matters here, so the walk through this
                         // track ends with it.
                         return inner != kTrackHeader;
                     });
                     // Stopping at the first match means that a repeated id gives the earlier
                     // track.
                     return found == 0;
                 });
        return found;
    } catch (...) {
        return 0;
    }
}

int CountUserDataTypeTB(const QuickTimeUserDataList* userData, std::uint32_t type)
{
    // Having no list is an ordinary answer here and leaves the sticky error alone.
    return userData ? userData->count(type) : 0;
}

int GetUserDataTB(const QuickTimeUserDataList* userData, TembryHandles::Handle& handle, std::uint32_t type, int index)
{
    try {
        if (!userData)
            return noted(kNoUserData);
        // The handle is dereferenced below, so a nil one has to be turned away first.
        if (!handle)
            return noted(kNilHandle);
        if (!userData->itemContents(type, index, *handle))
            return noted(kItemNotFound);
        return 0;
    } catch (const std::bad_alloc&) {
        return noted(ResultCodes::kOutOfMemory);
    }
}

int AddUserDataTB(QuickTimeUserDataList* userData, const TembryHandles::Handle& handle, std::uint32_t type)
{
    try {
        if (!userData)
            return noted(kNoUserData);
        if (!handle)
            return noted(kNilHandle);
        userData->appendItem(type, *handle);
        return 0;
    } catch (const std::bad_alloc&) {
        return noted(ResultCodes::kOutOfMemory);
    }
}

int REmoveUserDataTB(QuickTimeUserDataList* userData, std::uint32_t type, int index)
{
    if (!userData)
        return noted(kNoUserData);
    return userData->remove(type, index) ? 0 : noted(kItemNotFound);
}

int RemoveUserDataTextTB(QuickTimeUserDataList* userData, std::uint32_t type, int index, std::uint16_t region, int* left)
{
    if (!userData)
        return noted(kNoUserData);
    // Without a list the call has already returned, and left has not been written.
    return userData->removeText(type, index, region, left) ? 0 : noted(kItemNotFound);
}

int GetUserDataTextTB(const QuickTimeUserDataList* userData, QByteArray& text, std::uint32_t type, int index,
                      std::uint16_t region)
{
    try {
        // Cleared before the checks, so that a call without a list does not leave the bytes of an
        // earlier one in text.
        text.clear();
        if (!userData)
            return noted(kNoUserData);
        return userData->textIn(type, index, region, &text) ? 0 : noted(kItemNotFound);
    } catch (const std::bad_alloc&) {
        return noted(ResultCodes::kOutOfMemory);
    }
}

int AddUserDataTextTB(QuickTimeUserDataList* userData, const TembryHandles::Handle& handle, std::uint32_t type,
                      int index, std::uint16_t region)
{
    try {
        if (!userData)
            return noted(kNoUserData);
        if (!handle)
            return noted(kNilHandle);
        // A result of 0 passes through without touching the sticky error.
        return noted(userData->putText(type, index, region, *handle));
    } catch (const std::bad_alloc&) {
        return noted(ResultCodes::kOutOfMemory);
    }
}

int AddUserDataTextTBM(QuickTimeUserDataList* userData, QByteArrayView text, std::uint32_t type, int index,
                       std::uint16_t region)
{
    Q_UNUSED(index)
    TembryHandles::Handle empty = TembryHandles::newHandleTB(0);
    TembryHandles::Handle bytes = TembryHandles::TextToHandleTB(text);
    // A text too long is refused before its empty item is made: a failure adds nothing.
    if (bytes && bytes->size() > 0xFFFF)
        return noted(ResultCodes::kParamErr);
    // A missing list or a nil empty handle fails here, before anything has been added, so there is
    // nothing to take back.
    if (const int err = AddUserDataTB(userData, empty, type); err != 0)
        return err;
    // The new item is the last of its type, so the count is also its index: with two items there
    // before, it is number 3.
    const int err = AddUserDataTextTB(userData, bytes, type, CountUserDataTypeTB(userData, type), region);
    // Takes the empty item out again. The count still names it, and the sticky error keeps the
    // earlier failure.
    if (err != 0)
        REmoveUserDataTB(userData, type, CountUserDataTypeTB(userData, type));
    TembryHandles::DisposeHandleTB(empty);
    TembryHandles::DisposeHandleTB(bytes);
    return err;
}

int GetMoviesStickyErrorTB()
{
    return stickyError.load();
}

void ClearMoviesStickyerrorTB()
{
    stickyError.store(0);
}

}
