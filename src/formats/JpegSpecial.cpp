#include "formats/JpegSpecial.h"

#include "formats/ByteReader.h"
#include "formats/ResultCodes.h"

namespace {

constexpr std::uint8_t kSOF0 = 0xC0, kSOF1 = 0xC1, kSOF2 = 0xC2;
constexpr std::uint8_t kSOS = 0xDA, kEOI = 0xD9;
constexpr std::uint8_t kAPP0 = 0xE0, kAPP1 = 0xE1, kAPP13 = 0xED;

bool standsAloneInWalk(std::uint8_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }

}

int JpegSpecial::read(QByteArrayView bytes, JpegSpecial& out)
{
    out = JpegSpecial();
    if (bytes.size() < 2 || std::uint8_t(bytes[0]) != 0xFF || std::uint8_t(bytes[1]) != 0xD8)
        return kNotJpeg;
    ByteReader r(bytes);
    r.skip(2);
    QByteArrayView frames[3];  // SOF0, SOF2, SOF1: the order they are taken in
    int result = 0;
    while (true) {
        std::uint8_t marker = 0;
        if (r.u8() == 0xFF)
            marker = r.u8();
        while (r.ok() && marker == 0xFF)
            marker = r.u8();
        if (r.ok() && (marker == kSOS || marker == kEOI))
            break;
        const qsizetype at = r.position();
        const std::uint16_t length = standsAloneInWalk(marker) ? 2 : r.u16();
        if (!r.ok() || marker == 0 || length < 2 || !r.has(length - 2)) {
            result = ResultCodes::kDamagedFork;
            break;
        }
        if (standsAloneInWalk(marker))
            continue;
        const QByteArrayView segment = bytes.sliced(at, length);
        const QByteArrayView data = segment.sliced(2);
        r.skip(length - 2);
        if (marker == kAPP1 && out.exif.isEmpty() && data.startsWith("Exif") && data.size() > 6)
            out.exif = data.sliced(6);
        else if (marker == kAPP13 && out.app13.isEmpty())
            out.app13 = segment;
        else if (marker == kAPP0 && !out.jfif && data.startsWith("JFIF") && data.size() >= 12) {
            ByteReader j(data.sliced(7));
            out.units = j.u8();
            out.xDensity = j.u16();
            out.yDensity = j.u16();
            out.jfif = true;
        } else if (marker == kSOF0 && frames[0].isEmpty())
            frames[0] = data;
        else if (marker == kSOF2 && frames[1].isEmpty())
            frames[1] = data;
        else if (marker == kSOF1 && frames[2].isEmpty())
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
