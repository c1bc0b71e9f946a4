#pragma once

#include "metadata/ItemMetadata.h"
#include "items/FolderItem.h"

#include <QString>

// The readers of special data, one per kind of file: each reads the few regions of the file
// its layout needs and sets the facts it finds in `into`, leaving every other text as it was.
// 0, or the code of a failed read; kNotOfKind for a file without its kind's signature.
class ItemBytes;

namespace MetaData {

inline constexpr int kNotOfKind = -9001;

// bytes, when given, are the item's data as read so far; they are read on only as far as the
// reader needs.
int MgetSpecialDataTIFF(const FolderItem& item, bool nef, SpecialData& into, ItemBytes* bytes = nullptr);
int MgetSpecialData8BPS(const FolderItem& item, SpecialData& into, ItemBytes* bytes = nullptr);
int MgetSpecialDataJPEG(const FolderItem& item, SpecialData& into, ItemBytes* bytes = nullptr);

int MgetSpecialDataEPS(const FolderItem& item, SpecialData& into);
int MgetSpecialDataPICT(const FolderItem& item, SpecialData& into);
int MgetspecialDataGif(const FolderItem& item, SpecialData& into);
// Any other picture Qt's image readers know, from its header alone.
int MgetspecialDataAnyPicture(const FolderItem& item, SpecialData& into);
// Movies and sounds have no special data.
int MgetSpecialDataMovie(const FolderItem& item, SpecialData& into);
int MgetspecialDataSound(const FolderItem& item, SpecialData& into);
// The name of the resource type/id in item's resource fork; empty when absent.
QString GetResourceName(const FolderItem& item, const QString& type, int id);

}

// The one place a colour-profile reader belongs; none reads profiles yet, so the name stays
// empty.
namespace colorsyncInfoModul {
int ColorSyncGetProfile(const FolderItem& item, QString& profile, QString& second);
}
