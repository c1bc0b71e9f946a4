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
    // The family composed at size by size (IconFamily::composed), null when it gives nothing.
    QImage drawicon(const IconFamily& family, int size) const;
};
