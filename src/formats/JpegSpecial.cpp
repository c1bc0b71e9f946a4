/*
 * Collects the Exif, Photoshop, JFIF and frame facts of a JPEG in one pass over its markers, up to
 * SOS or EOI. The byte views in the result point into the caller's bytes, which therefore have to
 * outlive it. Damage ends only the walk: the frame is still picked from what was gathered, and the
 * damage code is returned with it.
 */
#include "formats/JpegSpecial.h"

#include "formats/ByteReader.h"
#include "formats/JpegSegments.h"
#include "formats/ResultCodes.h"

namespace {

using Jpeg = JpegSegments;

}

int JpegSpecial::read(QByteArrayView bytes, JpegSpecial& out)
{
    out = JpegSpecial();
    if (!Jpeg::startsJpeg(bytes))
        return kNotJpeg;
    ByteReader r(bytes);
    r.skip(2);
    QByteArrayView frames[3];  // SOF0, SOF2, SOF1: the order they are taken in
    int result = 0;
    while (true) {
        std::uint8_t marker = 0;
        if (r.u8() == Jpeg::kMarkerStart)
            marker = r.u8();
        while (r.ok() && marker == Jpeg::kMarkerStart)
            marker = r.u8();
        if (r.ok() && (marker == Jpeg::kSOS || marker == Jpeg::kEOI))
            break;
        const qsizetype at = r.position();
        // A marker without a length is given 2, the smallest valid length, so the check below
        // passes and no length bytes are consumed. A byte other than FF leaves marker at 0, which
        // that check rejects.
        const std::uint16_t length = Jpeg::standsAlone(marker) ? 2 : r.u16();
        if (!r.ok() || marker == 0 || length < 2 || !r.has(length - 2)) {
            result = ResultCodes::kDamagedFork;
            break;
        }
        if (Jpeg::standsAlone(marker))
            continue;
        const QByteArrayView segment = bytes.sliced(at, length);
        const QByteArrayView data = segment.sliced(2);
        r.skip(length - 2);
        if (marker == Jpeg::kAPP1 && out.exif.isEmpty() && data.startsWith("Exif") && data.size() > 6)
            out.exif = data.sliced(6);
        else if (marker == Jpeg::kAPP13 && out.app13.isEmpty())
            out.app13 = segment;
        else if (marker == Jpeg::kAPP0 && !out.jfif && data.startsWith("JFIF") && data.size() >= 12) {
            // Seven bytes cover "JFIF\0" and the version; units and the two densities take five
            // more, hence the 12 above.
            ByteReader j(data.sliced(7));
            out.units = j.u8();
            out.xDensity = j.u16();
            out.yDensity = j.u16();
            out.jfif = true;
        } else if (marker == Jpeg::kSOF0 && frames[0].isEmpty())
            frames[0] = data;
        else if (marker == Jpeg::kSOF2 && frames[1].isEmpty())
            frames[1] = data;
        else if (marker == Jpeg::kSOF1 && frames[2].isEmpty())
            frames[2] = data;
    }
    for (const QByteArrayView frame : frames) {
        if (frame.size() < 6)
            continue;
        ByteReader f(frame);
        out.precision = f.u8();
        out.lines = f.u16();
        out.samples = f.u16();
        out.components = f.u8();
        out.frame = true;
        break;
    }
    return result;
}
