#pragma once

#include <QImage>

class FolderItem;

// The entry to icon drawing for the picture loading: each call composes afresh.
namespace IconModule {

// The item's icon family composed at size by size with alpha; see TembryIcon.
QImage drawMaskedIcon(const FolderItem& item, int size);
// The family stored in an icon file composed at size by size.
QImage drawMaskedIconfileicon(const FolderItem& item, int size);

}
