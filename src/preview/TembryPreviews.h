#pragma once

#include "platform/FolderItem.h"
#include "platform/Picture.h"

#include <memory>

class ItemResourceFork;
class ResourceForkCodec;
class TembryImagedescription;

// One item's stored previews for one job: the pictures kept in its resource fork, the
// measurements recorded with them, and how they are written and read.
class TembryPreviews {
public:
    // The size a picture of the image described by idc needs in a view of width x height at a
    // zoom (0 fit without enlarging, -1 print size at 72 dpi, else a percentage), cut toward
    // zero. Leaves fw and fh alone without idc. An image of unknown size (0 wide or high)
    // needs the view's size; an unknown resolution counts as 72 dpi; a view without pixels
    // needs none.
    static void g_getfitsizes(int width, int height, int zoom, const TembryImagedescription* idc, int& fw, int& fh);

    // --- Writing (TembryPreviews.cpp) -----------------------------------------------------

    // Result codes of CreatePreview beside 0 and the platform's own.
    static constexpr int kItemMissing = -1;
    static constexpr int kBigPreviewExists = -5;
    static constexpr int kForkOpen = -47;
    static constexpr int kNoPreviewKind = -9001;
    static constexpr int kNoPicture = -98566;
    static constexpr int kNoSmallPicture = -987987;

    PictureRef Pbigpic;
    PictureRef Pmidpic;
    PictureRef Psmallpic;
    // The item's measurements as the opener found them; nullptr when nothing opened.
    std::shared_ptr<TembryImagedescription> idc;

    TembryPreviews();
    // Forgets the pictures of an earlier job on this object.
    void null();

    // Stores a whole preview set for the item in its resource fork: the big preview as JPEG
    // data, the medium one when the box is large, the small one as a PICT, the measurements
    // and the preview record, and for images (PDFs and movies by their settings) a custom
    // icon made from the small preview. Everything goes into the sidecar in one write; the
    // item's own data and dates are not touched. 0 when done or when the image is below
    // minSize on both sides (nothing stored); else one of the codes above or the code of the
    // failed read, encoding or write, which leaves the sidecar as it was. With returnPicture,
    // picture receives the small preview. earlierStamp takes no part: no date of the item is
    // stamped, so the caller's choice of stamp has nothing to choose.
    int CreatePreview(const FolderItem& item, bool returnPicture, PictureRef& picture, bool force, bool earlierStamp,
                      bool sharpen, int minSize);
    // The batch command's entry and the one of previews made while an item is shown; both
    // sharpen by the setting. unused takes no part.
    int CreatePreviewS(const FolderItem& item, bool force);
    int CreatePreviewWOR(const FolderItem& item, bool force, bool earlierStamp, bool unused, int minSize);

    // True when the fork holds a big preview: 'VTRY' 512, or a 'PICT' with previewId (0 when
    // the record names none, so a 'PICT' 0 counts). False without a fork.
    static bool s_DoesBigValidPreviewExist(const ResourceForkCodec* fork, int previewId);
    // The small and the big preview's ids that the fork's 'pnot' 0 record names; an id not
    // named keeps the value passed in.
    static void g_GetPnotIDs(const ResourceForkCodec* fork, int& smallId, int& previewId);
    static void g_GetPnotIDs(const ItemResourceFork* fork, int& smallId, int& previewId);
    // The sharpening step of the small preview: the picture as it is given.
    static PictureRef s_sharpen(const PictureRef& picture);

    // --- Reading (TembryPreviewsRead.cpp) --------------------------------------------------
};
