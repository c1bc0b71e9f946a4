/*
 * Finds the two bytes that hold a JPEG's orientation value and makes the bytes to put in their
 * place. The search takes the TIFF block from ExifThumbnail, walks directory 0 inside that slice,
 * and hands back a file offset, the current value and the byte order that encode needs to write a
 * new one.
 */
#include "formats/ExifOrientation.h"

#include "formats/ByteReader.h"
#include "formats/ExifThumbnail.h"

namespace {

constexpr std::uint16_t kOrientationType = 3;
constexpr std::uint16_t kMostOrientationEntries = 1000;   // no camera writes more; a larger count is damage

}

int ExifOrientation::find(QByteArrayView jpeg, Place& place, bool& found)
{
    found = false;
    place = {};
    qsizetype tiffAt = 0;
    qsizetype tiffLength = 0;
    bool hasBlock = false;
    qint64 needed = 0;
    if (const int error = ExifThumbnail::findExifBlock(jpeg, tiffAt, tiffLength, hasBlock, needed); error != 0)
        return error;
    if (!hasBlock)
        return 0;
    const QByteArrayView tiff = jpeg.sliced(tiffAt, tiffLength);
    if (tiff.size() < 8)
        return 0;
    ByteOrder order = ByteOrder::BigEndian;
    if (tiff[0] == 'I' && tiff[1] == 'I')
        order = ByteOrder::LittleEndian;
    else if (!(tiff[0] == 'M' && tiff[1] == 'M'))
        return 0;
    ByteReader reader(tiff, order);
    reader.seek(2);
    if (reader.u16() != 42)
        return 0;
    const std::uint32_t directory = reader.u32();
    if (!reader.ok() || directory > std::uint32_t(tiff.size()))
        return 0;
    reader.seek(qsizetype(directory));
    const std::uint16_t count = reader.u16();
    if (!reader.ok() || count > kMostOrientationEntries)
        return 0;
    for (std::uint16_t entry = 0; entry < count; ++entry) {
        const qsizetype entryAt = reader.position();
        const std::uint16_t tag = reader.u16();
        const std::uint16_t type = reader.u16();
        const std::uint32_t values = reader.u32();
        const std::uint16_t value = reader.u16();
        reader.skip(2);
        if (!reader.ok())
            return 0;
        if (tag != kTag)
            continue;
        // An entry with the right tag but another shape ends the search; a later duplicate is not
        // tried.
        if (type != kOrientationType || values != 1)
            return 0;
        // The value field follows tag, type and count, 8 bytes into the entry, and tiffAt turns a
        // place in the block into one in the file: block at 12, entry at 10 gives 30.
        place.at = tiffAt + entryAt + 8;
        place.bigEndian = order == ByteOrder::BigEndian;
        place.value = value;
        found = true;
        return 0;
    }
    return 0;
}

void ExifOrientation::encode(std::uint16_t value, bool bigEndian, char out[2])
{
    const char high = char(value >> 8);
    const char low = char(value & 0xFF);
    out[0] = bigEndian ? high : low;
    out[1] = bigEndian ? low : high;
}
