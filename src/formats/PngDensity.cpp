/*
 * Walks the chunks of a PNG from the signature on and stops at the first one that settles the
 * question: the density chunk, the image data or the end. Chunk checksums are skipped, not
 * verified.
 */
#include "formats/PngDensity.h"

#include "formats/ByteReader.h"
#include "formats/ResultCodes.h"

namespace {

constexpr QByteArrayView kPngSignature("\x89PNG\r\n\x1a\n", 8);
constexpr qsizetype kDensityBytes = 9;

}

int PngDensity::read(QByteArrayView bytes, PngDensity& out)
{
    // Clears values from an earlier call, so found is true only if this call sets it.
    out = PngDensity();
    if (!bytes.startsWith(kPngSignature))
        return kNotPng;
    ByteReader r(bytes);
    r.skip(kPngSignature.size());
    // Every PNG has its image data and its end: bytes that stop before them are cut short.
    for (;;) {
        const std::uint32_t length = r.u32();
        const QByteArrayView type = r.view(4);
        if (!r.ok())
            return ResultCodes::kDamagedFork;
        if (type == "IDAT" || type == "IEND")
            return 0;
        // The length covers the data alone; the 4 bytes skipped next are the checksum.
        const QByteArrayView data = r.view(qsizetype(length));
        r.skip(4);
        if (!r.ok())
            return ResultCodes::kDamagedFork;
        if (type == "pHYs") {
            if (data.size() < kDensityBytes)
                return ResultCodes::kDamagedFork;
            ByteReader density(data);
            out.x = density.u32();
            out.y = density.u32();
            out.unit = density.u8();
            out.found = true;
            return 0;
        }
    }
}
