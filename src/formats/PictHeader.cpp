/*
 * Finds the size and resolution of a PICT by searching for its version marker instead of parsing
 * from a fixed offset. Only the first kSearchedBytes are looked at. The version 2 marker is tried
 * first, and the shorter version 1 marker only when that yields nothing; out is written only on
 * success.
 */
#include "formats/PictHeader.h"

#include "formats/ByteReader.h"

namespace {

constexpr int kScreenResolution = 72;
constexpr std::int16_t kVersion2 = -1;
constexpr std::int16_t kExtendedVersion2 = -2;

bool readVersion2(QByteArrayView bytes, PictHeader& out)
{
    const qsizetype m = bytes.indexOf(QByteArrayView("\x00\x11\x02\xFF", 4));
    if (m < 0)
        return false;
    ByteReader r(bytes);
    // Passes the four marker bytes and the two after them.
    r.seek(m + 6);
    const std::int16_t version = r.i16();
    r.skip(2);
    PictHeader found;
    if (version == kVersion2) {
        // The box is stored as left, top, right, bottom in 16.16 fixed point, and only the whole
        // parts are kept.
        std::int16_t box[4];
        for (std::int16_t& value : box) {
            value = r.i16();
            r.skip(2);  // the fraction
        }
        found.width = box[2] - box[0];
        found.height = box[3] - box[1];
        found.xResolution = found.yResolution = kScreenResolution;
    } else if (version == kExtendedVersion2) {
        found.xResolution = r.i16();
        r.skip(2);
        found.yResolution = r.i16();
        r.skip(2);
        // Here the order is top, left, bottom, right, unlike the box above.
        const std::int16_t top = r.i16(), left = r.i16(), bottom = r.i16(), right = r.i16();
        found.width = right - left;
        found.height = bottom - top;
    } else {
        return false;
    }
    if (!r.ok())
        return false;
    out = found;
    return true;
}

bool readVersion1(QByteArrayView bytes, PictHeader& out)
{
    const qsizetype d = bytes.indexOf(QByteArrayView("\x11\x01", 2));
    // A marker in the first 8 bytes leaves no room for the frame ahead of it.
    if (d < 8)
        return false;
    ByteReader r(bytes.sliced(d - 8, 8));
    const std::int16_t top = r.i16(), left = r.i16(), bottom = r.i16(), right = r.i16();
    out.width = right - left;
    out.height = bottom - top;
    out.xResolution = out.yResolution = kScreenResolution;
    return true;
}

}

bool PictHeader::read(QByteArrayView bytes, PictHeader& out)
{
    bytes = bytes.first(std::min(bytes.size(), kSearchedBytes));
    return readVersion2(bytes, out) || readVersion1(bytes, out);
}
