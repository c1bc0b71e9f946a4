#pragma once

#include "formats/IconFamily.h"
#include "items/FolderItem.h"
#include "multimedia/Picture.h"

#include <QColor>
#include <QString>

#include <cstdint>

class Graphics;

// Item icons as pictures, tinted with the item's label and badged when locked or an alias,
// with a one-entry cache; and custom icons added to and removed from files and folders.
namespace FolderitemExt {

// The one cached icon: the picture last made, its key (Mac type, creator, content type,
// alias mark and lock digit; "" when made without the cache) and the label it was tinted with.
inline PictureRef gcacheicon;
inline QString gcacheicontype;
inline int gcachelabel = 0;

// iconMode 0: the item's icon (the generic built-in pictures for 16-pixel icons when
// Masse::eShowCustomIcons is on); 1: always the item's own icon; 2: only a custom icon, nil
// without one, no label tint. nil for a missing item. A cached picture is shared with every
// caller that hits the cache: never draw into it. reserved has no effect.
PictureRef GetIsicon(const FolderItem& item, int size, int reserved, int iconMode, bool useCache,
                     const QColor& background);
// The item's tinted icon drawn into g in the square at x, y; nothing for a missing item.
void DrawIsicon(const FolderItem& item, int x, int y, int size, Graphics& g);

}

namespace FolderitemExt2 {

inline constexpr int kNoIconFamily = -75873;
inline constexpr int kInvalidIconFamily = -78654;
inline constexpr int kIconFileSurvived = -5000;

// The family becomes the item's custom icon: resource 'icns' in the file's resource fork, or
// for a folder in the invisible file "Icon\r" inside it (type "icon", creator "MACS"), with the
// custom-icon flag on the item. 0 for a nil item; the code of a failed write.
int ICAddCustomIconToFile(const FolderItem& item, const IconFamily* family);
// -43 for a nil or missing item; kIconFileSurvived when a folder's icon file is still there.
int ICDeleteCustomIcon(const FolderItem& item);
// The whole sidecar of a new file that holds family as its custom icon: type and creator (empty
// for none) and finderFlags in its Finder info, the family in its fork.
int iconHolderSidecar(const IconFamily& family, const QByteArray& type, const QByteArray& creator,
                      std::uint16_t finderFlags, QByteArray& sidecar);

}
