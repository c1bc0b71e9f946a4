/*
 * Gets the preview out of a JPEG by searching the bytes read so far for the EXIF block, reading
 * further as the search asks, and passing the block's slice to the TIFF reader. Exceptions stop
 * here: they go to Exc::MR and become an empty result or an error code. lasterror is set only on
 * some failures and not reset by a call.
 */
#include "metadata/ExifClass.h"

#include "formats/ExifThumbnail.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/FileTypes.h"
#include "items/ItemBytes.h"

namespace {

// The segments ahead of the EXIF block are read at most this far into a file.
constexpr qint64 kLongestHead = 1 << 20;

}

QByteArray ExifClass::getEXIFThumbnail(const FolderItem& item)
{
    try {
        if (item.isNil() || !item.Exists())
            return {};
        if (!FileTypes::isJPEG(item)) {
            lasterror = ExifThumbnail::kNotJpeg;
            return {};
        }
        ItemBytes bytes(item.nativePath());
        if (bytes.error() != 0)
            return {};
        qsizetype tiffAt = 0;
        qsizetype tiffLength = 0;
        bool found = false;
        qint64 needed = 0;
        // Each round searches again from bytes that have grown. If needed lies within what is
        // already read, another round would see nothing new, so the loop ends. With 4096 bytes
        // read, a needed of 70000 is read up to, while 2000000 exceeds kLongestHead (1048576) and
        // ends the search.
        for (;;) {
            if (ExifThumbnail::findExifBlock(bytes.bytes(), tiffAt, tiffLength, found, needed) != 0) {
                lasterror = ExifThumbnail::kNotJpeg;
                return {};
            }
            // The walk stops at what was read; a block further on is read up to, within limits.
            if (found || needed == 0 || bytes.complete() || needed > kLongestHead || needed <= bytes.bytes().size())
                break;
            if (bytes.ensure(needed) != 0)
                return {};
        }
        if (!found) {
            if (bytes.bytes().size() < 2)
                lasterror = ExifThumbnail::kNotJpeg;
            return {};
        }
        QByteArray thumb;
        s_getExifThumbnail(QByteArrayView(bytes.bytes()).sliced(tiffAt, tiffLength), true, thumb);
        return thumb;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ExifClass.getEXIFThumbnail"));
        return {};
    }
}

int ExifClass::s_getExifThumbnail(QByteArrayView tiff, bool readSecond, QByteArray& thumb)
{
    try {
        return ExifThumbnail::s_getExifThumbnail(tiff, readSecond, thumb);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ExifClass.s_getExifThumbnail"));
        return ResultCodes::kIOError;
    }
}
