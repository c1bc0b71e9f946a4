#pragma once

#include "items/FolderItem.h"

#include <QString>

// Who may have QuickTime user data written, and the writing of one field.
namespace QTUDGlobal {

inline constexpr int kFirstField = 130;     // the info list's field id of the first known type

// value as the user-data field fieldId (130 + index of TembryMovieManager::QTUDTags) of item in
// region, through TembryUserData::SetTag. 0; otherwise the code, already shown in an alert
// (operation 56): -43 no item or no movie, -1 no such field, the code of the text's conversion
// or of SetTag. After a failure the movie is as it was.
int zwriteQTUD(const FolderItem& item, int fieldId, const QString& value, int region);

// The user may write the item, and it is a movie file that is neither a folder nor locked
// (type "MooV" or suffix ".mov"), or a user-data template (type "QTUD" or "XTqt").
bool zisQTUDwritingAllowed(const FolderItem& item);
// The item can carry user data at all: a movie file that is no folder (type "MooV" or suffix
// ".mov"), or a user-data template (type "QTUD" or "XTqt"); rights and lock aside.
bool isQTUDwritableFile(const FolderItem& item);

}
