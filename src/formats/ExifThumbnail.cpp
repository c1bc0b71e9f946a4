/*
 * Locates the TIFF block in a JPEG's first APP1 segment and copies the preview picture out of such
 * a block. The functions are two separate steps: findExifBlock yields an offset and length, and
 * the slice they describe is what s_getExifThumbnail takes, because directory and preview offsets
 * count from the TIFF header and not from the file's start.
 */
#include "formats/ExifThumbnail.h"

#include "formats/ByteReader.h"
#include "formats/ExifReader.h"
#include "formats/JpegSegments.h"
#include "formats/ResultCodes.h"

#include <cstdint>

namespace {

using Jpeg = JpegSegments;
constexpr qsizetype kExifHeaderSize = 6;   // "Exif" and two bytes skipped unread
constexpr qint64 kIfdEntrySize = 12;
constexpr std::uint16_t kThumbnailOffsetTag = 513;
constexpr std::uint16_t kThumbnailLengthTag = 514;
constexpr std::uint16_t kShortType = 3;
constexpr std::uint16_t kLongType = 4;

}

int ExifThumbnail::findExifBlock(QByteArrayView jpeg, qsizetype& tiffAt, qsizetype& tiffLength, bool& found,
                                 qint64& needed)
{
    found = false;
    needed = 0;
    tiffAt = 0;
    tiffLength = 0;
    if (jpeg.size() < 2) {
        needed = 2;
        return 0;
    }
    if (!Jpeg::startsJpeg(jpeg))
        return kNotJpeg;
    qsizetype at = 2;
    for (;;) {
        if (at >= jpeg.size()) {
            // A marker with its length takes 4 bytes: FF, the code and a u16. Further down, where
            // the FF has been passed, 3 are enough.
            needed = qint64(at) + 4;
            return 0;
        }
        if (std::uint8_t(jpeg[at]) != Jpeg::kMarkerStart)
            return 0;   // a damaged marker ends the walk
        // JPEG lets extra FF bytes fill the space before a marker code, so the run is skipped as a
        // whole.
        while (at < jpeg.size() && std::uint8_t(jpeg[at]) == Jpeg::kMarkerStart)
            ++at;
        if (at >= jpeg.size()) {
            needed = qint64(at) + 3;
            return 0;
        }
        const std::uint8_t marker = std::uint8_t(jpeg[at++]);
        if (Jpeg::standsAlone(marker))
            continue;
        if (marker == Jpeg::kSOS || marker == Jpeg::kEOI || marker == Jpeg::kSOI)
            return 0;
        ByteReader reader(jpeg);
        reader.seek(at);
        const std::uint16_t length = reader.u16();
        if (!reader.ok()) {
            needed = qint64(at) + 2;
            return 0;
        }
        // The length counts its own two bytes; a smaller one would give the slice below a negative
        // size.
        if (length < 2)
            return 0;
        if (marker == Jpeg::kAPP1) {
            // The segment's length bounds the block, whatever its directories claim.
            if (length > jpeg.size() - at) {
                needed = qint64(at) + length;
                return 0;
            }
            const QByteArrayView data = jpeg.sliced(at + 2, length - 2);
            if (data.size() < kExifHeaderSize || !data.startsWith("Exif"))
                return 0;
            // at stands on the length field. With APP1 right after FF D8 it is 4, so the TIFF
            // header lies at 4 + 2 + 6 = 12.
            tiffAt = at + 2 + kExifHeaderSize;
            tiffLength = data.size() - kExifHeaderSize;
            found = true;
            return 0;
        }
        at += length;
    }
}

int ExifThumbnail::s_getExifThumbnail(QByteArrayView tiff, bool readSecond, QByteArray& thumb)
{
    ByteReader reader(tiff, ExifReader::headerOrder(tiff));
    reader.skip(2);
    const std::uint16_t magic = reader.u16();
    const std::uint32_t first = reader.u32();
    if (!reader.ok())
        return ResultCodes::kDamagedFork;
    if (magic != 42)
        return ExifReader::kNotTiff;
    reader.seek(qsizetype(std::min<qint64>(first, tiff.size() + qint64(1))));
    const std::uint16_t count = reader.u16();
    // The next-directory offset follows the entries: a directory at 8 with 10 entries has it at 8
    // + 2 + 120 = 130.
    reader.skip(qsizetype(kIfdEntrySize * count));
    const std::uint32_t second = reader.u32();
    if (!reader.ok())
        return ResultCodes::kDamagedFork;
    if (!readSecond)
        return 0;
    // A second directory that is the first again is a loop, not a thumbnail.
    if (second == 0 || second == first)
        return kNoSecondDirectory;

    reader.seek(qsizetype(std::min<qint64>(second, tiff.size() + qint64(1))));
    const std::uint16_t entries = reader.u16();
    std::uint32_t offset = 0;
    std::uint32_t length = 0;
    for (std::uint16_t i = 0; i < entries && reader.ok(); ++i) {
        const std::uint16_t tag = reader.u16();
        const std::uint16_t type = reader.u16();
        reader.skip(4);
        // A SHORT sits in the first two bytes of the value field, whichever the byte order.
        const std::uint32_t value = type == kShortType ? reader.u16() : reader.u32();
        // Both types must use up the 4-byte value field, or the following entries would be read
        // out of step.
        if (type == kShortType)
            reader.skip(2);
        if (!reader.ok() || (type != kShortType && type != kLongType))
            continue;
        if (tag == kThumbnailOffsetTag)
            offset = value;
        else if (tag == kThumbnailLengthTag)
            length = value;
    }
    // Either value missing leaves 0 and thumb untouched. Offset 4000 with length 9000 in a block
    // of 10000 is cut to 6000 bytes.
    if (offset > 0 && length > 0 && qint64(offset) < tiff.size())
        thumb = tiff.sliced(offset, std::min<qint64>(length, tiff.size() - offset)).toByteArray();
    return 0;
}
