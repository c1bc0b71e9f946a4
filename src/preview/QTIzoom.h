#pragma once

#include "items/FolderItem.h"
#include "multimedia/Picture.h"

// A rectangle of an image file, in the file's own pixels, scaled into a square picture: the
// loupe over the original. The file is decoded once per item; each call cuts its
// square from memory, so moving the loupe opens nothing.
class QTIzoom {
public:
    // The rectangle x, y, w, h of item scaled into a size x size picture; nullptr when the item
    // cannot be read or a side is not above 0. The same picture object is redrawn by every
    // call of the same item and size.
    PictureRef getzoom(const FolderItem& item, int size, int x, int y, int w, int h);

private:
    PictureRef m_source;   // the decoded file
    FolderItem m_item;     // the item m_source came from
    bool opened = false;
    PictureRef p;
};
