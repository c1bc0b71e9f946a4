#pragma once

#include "platform/FolderItem.h"
#include "platform/Picture.h"
#include "preview/TembryImagedescription.h"

#include <QString>

class ItemResourceFork;

// One item's stored previews (kept in its resource fork), one object per job; and the size
// rule the picture holder chooses by.
class TembryPreviews {
public:
    // The size a picture of the image described by idc needs in a view of width x height at a
    // zoom (0 fit without enlarging, -1 print size at 72 dpi, else a percentage), cut toward
    // zero. Leaves fw and fh alone without idc. An image of unknown size (0 wide or high)
    // needs the view's size; an unknown resolution counts as 72 dpi; a view without pixels
    // needs none.
    static void g_getfitsizes(int width, int height, int zoom, const TembryImagedescription* idc, int& fw, int& fh);

    // --- Reading: what can stand in for the full picture of an item ---

    PictureRef Pbigpic;           // the stored big preview (form A or B), or a clipping's picture
    PictureRef Pmidpic;           // the stored medium preview
    PictureRef Psmallpic;         // the stored small preview, else the item's icon
    PictureRef PExifpic;
    PictureRef Poriginal;         // a picture found whole in the item: a picture clipping's
    bool smallpicIsIcon = false;  // set when Psmallpic is the icon; never set back here
    TembryImagedescription idc;

    // -43 for a missing item; otherwise reads the stored previews (and with measure the
    // measurements), falling back to the icon, and answers 0, or kDamagedFork when the fork or
    // a stored picture it names does not decode. The suffix and the numbers take no part.
    int GetPreview(const FolderItem& item, const QString& suffix, int unused1, int unused2, int unused3,
                   int unused4, bool measure);
    // idc from the stored measurements, or from the item itself when the size or a resolution
    // is missing there. False for a picture clipping, which carries none.
    bool g_getMeasuremtents(const FolderItem& item, const ItemResourceFork* fork);
    // idc from the item's own header; false when no reader knows it.
    bool g_QTmeas(const FolderItem& item);
    void g_getAllPreviews(const FolderItem& item, const ItemResourceFork* fork);
    // Poriginal, Pbigpic and idc from a clipping's 'PICT' 256, else its first 'PICT'.
    void g_getPictureClipping(const ItemResourceFork& fork);
    // Makes the best stored or embedded picture, else the item itself, a 128-pixel custom icon,
    // leaving the item's modification date and label as they were. 0; -1 for a missing item or
    // no picture; -9001 for an item neither image, PDF nor movie.
    int GetThumb(const FolderItem& item, bool returnPicture, PictureRef& picture);
    int GetThumb(const FolderItem& item);

private:
    PictureRef storedPicture(const ItemResourceFork& fork, int id);
    PictureRef storedJpeg(const ItemResourceFork& fork, int id);

    int m_readError = 0;          // the first stored picture that did not decode
};
