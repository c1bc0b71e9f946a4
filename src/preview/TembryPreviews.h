#pragma once

#include "items/FolderItem.h"
#include "multimedia/Picture.h"
#include "preview/TembryImagedescription.h"

#include <QString>

class ItemResourceFork;
class ResourceForkCodec;

// One item's stored previews (kept in its resource fork), one object per job: how they are
// written and read; and the size rule the picture holder chooses by.
class TembryPreviews {
public:
    // The size a picture of the image described by idc needs in a view of width x height at a
    // zoom (0 fit without enlarging, -1 print size at 72 dpi, else a percentage), cut toward
    // zero. Leaves fw and fh alone without idc. An image of unknown size (0 wide or high)
    // needs the view's size; an unknown resolution counts as 72 dpi; a view without pixels
    // needs none.
    static void g_getfitsizes(int width, int height, int zoom, const TembryImagedescription* idc, int& fw, int& fh);

    // --- Reading: what can stand in for the full picture of an item ---

    // The stored big preview (form A or B), or a clipping's picture.
    const PictureRef& Pbigpic() const { return m_Pbigpic; }
    const PictureRef& Pmidpic() const { return m_Pmidpic; }
    // The stored small preview, else the item's icon.
    const PictureRef& Psmallpic() const { return m_Psmallpic; }
    const PictureRef& PExifpic() const { return m_PExifpic; }
    // A picture found whole in the item: a picture clipping's.
    const PictureRef& Poriginal() const { return m_Poriginal; }
    // Set when Psmallpic is the icon; never set back here.
    bool smallpicIsIcon() const { return m_smallpicIsIcon; }
    const TembryImagedescription& idc() const { return m_idc; }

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

    // --- Writing (TembryPreviews.cpp) -----------------------------------------------------

    // Result codes of CreatePreview beside 0 and the platform's own.
    static constexpr int kItemMissing = -1;
    static constexpr int kBigPreviewExists = -5;
    static constexpr int kForkOpen = -47;
    static constexpr int kNoPreviewKind = -9001;
    static constexpr int kNoPicture = -98566;
    static constexpr int kNoSmallPicture = -987987;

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
    // picture receives the small preview. Pbigpic, Pmidpic, Psmallpic and idc then hold
    // what was made (idc empty when nothing opened). earlierStamp takes no part: no date of
    // the item is stamped, so the caller's choice of stamp has nothing to choose.
    int CreatePreview(const FolderItem& item, bool returnPicture, PictureRef& picture, bool force, bool earlierStamp,
                      bool sharpen, int minSize);
    // The batch command's entry and the one of previews made while an item is shown; both
    // sharpen by the setting. unused takes no part.
    int CreatePreviewS(const FolderItem& item, bool force);
    int CreatePreviewWOR(const FolderItem& item, bool force, bool earlierStamp, bool unused, int minSize);

    // The picture CreatePreview opens for the item, made ahead on a worker so that the thread
    // storing it never waits for the decode: kBigPreviewExists, nothing opened, when a big
    // preview is stored and overwrite is false (the caller's answer for the setting, the force
    // flag and the option key); kItemMissing or kNoPreviewKind as CreatePreview; else 0 with
    // the picture at size (nullptr when none opens) and its measurements.
    static int makeAhead(const FolderItem& item, bool overwrite, int size, PictureRef& picture,
                         TembryImagedescription& measured);
    // The next CreatePreview stores this picture instead of opening the file.
    void useMadeAhead(const PictureRef& picture, const TembryImagedescription& measured);

    // True when the fork holds a big preview: 'VTRY' 512, or a 'PICT' with previewId (0 when
    // the record names none, so a 'PICT' 0 counts). False without a fork.
    static bool s_DoesBigValidPreviewExist(const ResourceForkCodec* fork, int previewId);
    // The kind an item gets previews as: 9 PDF, 1 image, 2 movie; 0 for none.
    static int previewKind(const FolderItem& item);
    // The small and the big preview's ids that the fork's 'pnot' 0 record names; an id not
    // named keeps the value passed in.
    static void g_GetPnotIDs(const ResourceForkCodec* fork, int& smallId, int& previewId);
    static void g_GetPnotIDs(const ItemResourceFork* fork, int& smallId, int& previewId);
    // The sharpening step of the small preview: the picture as it is given.
    static PictureRef s_sharpen(const PictureRef& picture);

private:
    PictureRef m_Pbigpic;
    PictureRef m_Pmidpic;
    PictureRef m_Psmallpic;
    PictureRef m_PExifpic;
    PictureRef m_Poriginal;
    bool m_smallpicIsIcon = false;
    TembryImagedescription m_idc;

    // The item's sidecar as it is now, its resource fork and the ids its preview record names.
    struct StoredSet;
    // kItemMissing, kNoPreviewKind, or 0 with the kind the item gets previews as.
    static int kindToMake(const FolderItem& item, int& kind);
    // 0, or the code of the failed read or decode.
    static int readStoredSet(const FolderItem& item, StoredSet& set);
    PictureRef storedPicture(const ItemResourceFork& fork, int id);
    PictureRef storedJpeg(const ItemResourceFork& fork, int id);

    int m_readError = 0;          // the first stored picture that did not decode
    bool m_madeAhead = false;
    PictureRef m_madePicture;
    TembryImagedescription m_madeMeasures;
};
