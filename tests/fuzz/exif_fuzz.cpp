/*
 * Feeds one input to the EXIF walk, the thumbnail reader, the JPEG block finder and the
 * orientation finder in turn, and aborts when an answer breaks its rules. Some outputs start with
 * marker values such as "stale", so a failed walk that still wrote to them is noticed. A block
 * found in a JPEG goes back through the thumbnail reader as a slice.
 */
#include "formats/ExifOrientation.h"
#include "formats/ExifReader.h"
#include "formats/ExifThumbnail.h"
#include "formats/ResultCodes.h"

#include <cstdint>
#include <cstdlib>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

}

// A camera's EXIF block and a TIFF's directories come from anyone: the walk and the
// thumbnail reader must stay inside the bytes, answer with their own codes only, and keep
// nothing of a walk that reports damage. The same bytes are read as a JPEG too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    for (const bool followNext : {false, true}) {
        ExifFacts facts;
        QByteArray irb = "stale";
        // Starts below zero, so the check that it is at least 0 also proves that the walk set it.
        qint64 needed = -1;
        const int code = ExifReader::MgetEXIF(bytes, followNext, facts, irb, &needed);
        check(code == 0 || code == ResultCodes::kDamagedFork || code == ExifReader::kNotTiff
              || code == ExifReader::kDirectoryTooLong || code == ExifReader::kExifTooLong);
        check(needed >= 0);
        // kExifTooLong is not in this list: after it, facts and irb may already hold something.
        if (code == ResultCodes::kDamagedFork || code == ExifReader::kNotTiff || code == ExifReader::kDirectoryTooLong)
            check(!facts.SDResolutionunit && !facts.SDMake && irb == "stale");
        if (code == 0)
            check(needed == 0 && facts.SDExifmakerstring.has_value() && facts.SDCreator == facts.SDExifmakerstring);
    }

    QByteArray thumb;
    const int thumbCode = ExifThumbnail::s_getExifThumbnail(bytes, true, thumb);
    check(thumbCode == 0 || thumbCode == ExifThumbnail::kNoSecondDirectory || thumbCode == ExifReader::kNotTiff
          || thumbCode == ResultCodes::kDamagedFork);
    check(thumb.size() <= bytes.size());

    qsizetype at = 0;
    qsizetype length = 0;
    bool found = false;
    qint64 needed = 0;
    const int jpegCode = ExifThumbnail::findExifBlock(bytes, at, length, found, needed);
    check(jpegCode == 0 || jpegCode == ExifThumbnail::kNotJpeg);
    if (found) {
        // Subtracting at from the size avoids an overflow in at + length, and sliced below needs a
        // range that lies inside the bytes.
        check(at >= 0 && length >= 0 && length <= bytes.size() - at && needed == 0);
        QByteArray fromJpeg;
        ExifThumbnail::s_getExifThumbnail(QByteArrayView(bytes).sliced(at, length), true, fromJpeg);
        check(fromJpeg.size() <= length);
    }

    ExifOrientation::Place place;
    bool hasOrientation = false;
    const int orientationCode = ExifOrientation::find(bytes, place, hasOrientation);
    check(orientationCode == 0 || orientationCode == ExifThumbnail::kNotJpeg);
    // The place needs two bytes: in 10 bytes the last allowed position is 8.
    if (hasOrientation)
        check(place.at >= 0 && place.at <= bytes.size() - 2);
    return 0;
}
