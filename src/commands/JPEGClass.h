#pragma once

#include "items/FolderItem.h"

#include <QString>

// Turns, mirrors, transposes or reduces to grey one JPEG file in place, losslessly: the new
// image is written beside the item under a temporary name, then the two files are exchanged,
// so the item keeps its name, place and Finder metadata. An alias stays as it is: the file it
// leads to is transformed where it lies. One object per item.
class JPEGClass {
public:
    int LastError = 0;
    QString LastErrorMessage;
    bool aricoding = false;       // copied in from the job; not used by the transformation
    int copyoption = 2;           // markers kept: 0 none, 1 comments only, 2 all
    bool optimizecoding = false;
    bool trim = false;
    bool progressive = false;

    static constexpr int kNotJpeg = -999231;
    static constexpr int kNoParentFolder = -7000043;
    static constexpr int kNoTransformer = -77777;

    // 0 on success, else a result code (kept in LastError, but for kNotJpeg and kNoTransformer).
    int JPEGTransform(const FolderItem& item, int rotation, bool mirrorHorizontal, bool mirrorVertical,
                      bool transpose, bool transverse, bool greyscale);
    void null();
    // "JPEGTEMP-" and the present TotalSeconds in the item's folder; nil without a parent. The
    // file is not made here.
    FolderItem GetTempFile(const FolderItem& item) const;
    // Exchanges the files, then removes the temporary one, the item's stored previews, custom
    // icon and Photoshop thumbnails. Once the exchange is done the answer is 0: a failed
    // clean-up is logged, so a retry never transforms the image a second time.
    int SwapFiles(const FolderItem& item, const FolderItem& tempFile);
    int DeletePreview(const FolderItem& item);
    int DeleteIcon(const FolderItem& item);
    // Carries the item's resource fork onto the temporary file, but for its stored previews,
    // custom icon and Photoshop thumbnails; the IPTC record goes in as both 'ANPA' 10000 and
    // '8BIM' 1028. 0, or a result code when the copy broke off.
    int copyiptcres(const FolderItem& item, const FolderItem& tempFile);

    // Removes the temporary files a transformation cut short by a crash left behind; at start.
    static int sweepTemporaryFiles();
    // The journal of the temporary files not removed yet, in the support folder.
    static QByteArray journalPath();
};
