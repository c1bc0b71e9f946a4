#pragma once

#include "metadata/ItemMetadata.h"
#include "items/FolderItem.h"

#include <QByteArray>
#include <QByteArrayView>

class ItemBytes;

// A Photoshop file's image resources, read by bounded regions: the header, the colour-mode
// data's length, the resource section; never the pixels.
namespace PhotoshopFile {

// Largest resource section read into memory.
inline constexpr qint64 kLargestSection = 256 * 1024 * 1024;

// The image-resource section of the file bytes reads (read on only as far as it lies). 0;
// TembryPhotoshopClass::kNotPhotoshop for a file without the signature; kDamagedFork when a
// length reaches past the end of the file; kOutOfMemory for a section beyond kLargestSection;
// or the read's code. section is set on 0 only.
int readResourceSection(ItemBytes& bytes, QByteArray& section);

// The JPEG of the file's thumbnail resource (1036). 0; -43 for a missing item, the open's
// code, -9001 for no Photoshop file, -9002 when it has no thumbnail, -9098 for one that is
// not JPEG, kDamagedFork for a damaged file. jpeg is set on 0 only.
int Get8BPSPreview(const FolderItem& item, QByteArray& jpeg);

}

namespace MetaData {

// The clipping-path name (2999), the alpha-channel names (1006) and the resolution (1005) of
// an image-resource section into special; a field whose block is absent or empty is left as
// it was. Bytes before the first block (an APP13 header) are passed. 0, or the walk's code
// (nothing written then).
int MGetPhotoShopInfofromIRB(QByteArrayView section, SpecialData& special);

}
