#pragma once

#include "formats/QuickTimeUserDataList.h"
#include "formats/TembryHandles.h"

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// The calls through which a movie's user data is counted, read, added to and removed from, on
// the items of one 'udta' atom (QuickTimeUserDataList): items by four-byte type, numbered from
// 1 per type in list order, the later ones moving down after a removal; a text item holds at
// most one text per region; handles are copied in and out, never kept. A null list is none.
// Every failure is also noted as the sticky error, which keeps the first one until cleared:
// the caller clears it before a read and asks it after.
namespace QT_API {

inline constexpr int kNilHandle = -109;               // a handle that could not be made
inline constexpr int kNoUserData = -99991;            // the movie has no user-data list
inline constexpr int kItemNotFound = QuickTimeUserDataList::kItemNotFound;

// The track whose header ('trak' > 'tkhd') gives trackId, counted from 1 in the movie atom
// (header included); 0 when there is none or an atom on the way is damaged.
int GetMovieTrackTB(QByteArrayView movieAtom, std::uint32_t trackId);

// How many items of type the list holds; 0 for a type it lacks or no list.
int CountUserDataTypeTB(const QuickTimeUserDataList* userData, std::uint32_t type);
// handle's bytes replaced by a copy of item index's contents.
int GetUserDataTB(const QuickTimeUserDataList* userData, TembryHandles::Handle& handle, std::uint32_t type, int index);
// A new item of type, the last of its type, holding a copy of handle's bytes.
int AddUserDataTB(QuickTimeUserDataList* userData, const TembryHandles::Handle& handle, std::uint32_t type);
int REmoveUserDataTB(QuickTimeUserDataList* userData, std::uint32_t type, int index);
// The text of region taken out of item index, its other texts kept; left gets how many it
// still holds (an item left empty stays: removing it is the caller's choice).
int RemoveUserDataTextTB(QuickTimeUserDataList* userData, std::uint32_t type, int index, std::uint16_t region,
                         int* left = nullptr);
// The text of region in item index: text gets its bytes; kItemNotFound when the item has none.
int GetUserDataTextTB(const QuickTimeUserDataList* userData, QByteArray& text, std::uint32_t type, int index,
                      std::uint16_t region);
// handle's bytes as the text of region in item index, in place of the text it had there.
int AddUserDataTextTB(QuickTimeUserDataList* userData, const TembryHandles::Handle& handle, std::uint32_t type,
                      int index, std::uint16_t region);
// One new item of type holding text in region, whatever index says (it is not used): an
// empty item added last, then the text put into it.
int AddUserDataTextTBM(QuickTimeUserDataList* userData, QByteArrayView text, std::uint32_t type, int index,
                       std::uint16_t region);

int GetMoviesStickyErrorTB();
void ClearMoviesStickyerrorTB();

}
