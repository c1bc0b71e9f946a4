#pragma once

#include "items/FolderItem.h"

#include <QByteArray>

// The name an FSSpec keeps (a Str63 in Mac Roman), as the Mac makes it: the item's name when
// Mac Roman can write all of it in 63 bytes, else a shortened name that carries the item's
// node ID ("Holiday pictures of#1A2F3.jpg"), so every item can still be found from its FSSpec.
namespace FSSpecName {

// The FSSpec record: vRefNum i16 at 0, parID i32 at 2, the Str63 name at 6.
inline constexpr int kSpecSize = 70;
inline constexpr int kParIDAt = 2;
inline constexpr int kNameAt = 6;
inline constexpr int kMaxName = 63;

QByteArray of(const FolderItem& item);
// The child of folder an FSSpec name stands for; nil when there is none.
FolderItem find(const FolderItem& folder, const QByteArray& specName);

}
