#pragma once

#include "formats/IconFamily.h"

#include <QImage>

class FolderItem;

// Composes an icon family into one square picture with alpha, for wherever an icon stands as a
// picture. Keeps nothing between requests.
class TembryIcon {
public:
    // The icon file's stored family composed at size; null when the file holds no valid family,
    // the plain item icon when no member of the family serves.
    QImage drawmaskediconfileicon(const FolderItem& item, int size) const;
    // The item's own family (custom icon, else its shown icon) composed at size; null for a nil
    // or missing item, the plain item icon when no member serves.
    QImage drawMaskedIcon(const FolderItem& item, int size) const;
    // The best member at size by size: a complete thumbnail, else the large data in its deepest
    // depth with the 8-bit mask (or the 1-bit one), else the small 8-bit pair. Larger members
    // are scaled to the square, smaller ones centred unscaled on a transparent margin; a member
    // without a mask is opaque. Null for an invalid family or when none of those is there.
    QImage drawicon(const IconFamily& family, int size) const;
};
