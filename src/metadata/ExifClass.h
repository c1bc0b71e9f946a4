#pragma once

#include "items/FolderItem.h"

#include <QByteArray>
#include <QByteArrayView>

// Takes the small JPEG preview a camera stores in a JPEG file's EXIF block out of the file,
// reading only its head up to that block, never the picture. Made fresh for each file.
class ExifClass {
public:
    // The preview's JPEG bytes as stored, or empty when the item is missing, unreadable or has
    // none. An item that is no JPEG by its type, name or first bytes sets lasterror to -9001.
    QByteArray getEXIFThumbnail(const FolderItem& item);

    // The preview of the TIFF structure tiff into thumb; see ExifThumbnail::s_getExifThumbnail.
    static int s_getExifThumbnail(QByteArrayView tiff, bool readSecond, QByteArray& thumb);

    int lasterror = 0;
};
