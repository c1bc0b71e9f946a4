#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The EXIF block of a JPEG file and the small JPEG preview a camera stores in it.
//   JPEG: FF D8, then segments (FF marker, length u16 counting itself, data) up to SOS;
//   the first APP1 (FF E1) holds "Exif", two skipped bytes, then a TIFF structure whose
//   second directory names the preview: tag 513 its offset, tag 514 its length, both
//   counted from the TIFF header and read by their declared type (SHORT or LONG).
class ExifThumbnail {
public:
    static constexpr int kNotJpeg = -9001;
    static constexpr int kNoSecondDirectory = -1;

    // Where the TIFF structure of the first APP1 segment lies in jpeg: its offset and its
    // length, capped by the segment's own length. 0 and found false when the first APP1
    // does not start "Exif", when there is none before SOS or a damaged marker stops the
    // walk; kNotJpeg for bytes without FF D8. When jpeg ends before the walk could decide,
    // found is false and needed becomes how many bytes from the start would let it go on.
    static int findExifBlock(QByteArrayView jpeg, qsizetype& tiffAt, qsizetype& tiffLength, bool& found,
                             qint64& needed);

    // The preview of the TIFF structure tiff into thumb (left alone when there is none):
    // with readSecond from its second directory. 0 whether or not it was found;
    // kNoSecondDirectory when readSecond is set and there is none (or it would be directory 0
    // again); ExifReader::kNotTiff when the header's number is not 42; ResultCodes::kDamagedFork
    // when directory 0 does not lie in tiff. A preview running past the end of tiff is cut
    // there.
    static int s_getExifThumbnail(QByteArrayView tiff, bool readSecond, QByteArray& thumb);
};
