/*
 * Walks the blocks of a GIF once, from signature to trailer, and fills the result as it goes. An
 * extension may set the loop count or the transparency waiting for the next image; an image is
 * counted, and the first one also gives the colours and flags. Several reads are made before the
 * reader's ok is tested, so one test covers the group.
 */
#include "formats/GifInfo.h"

#include "formats/ByteReader.h"
#include "formats/ResultCodes.h"

namespace {

constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImage = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kGraphicControl = 0xF9;
constexpr std::uint8_t kApplication = 0xFF;

// Flags 0x80 give 2 colours and 0x87 give 256; without the top bit the result is 0, and the caller
// then skips no bytes.
int tableColours(std::uint8_t flags) { return (flags & 0x80) != 0 ? 2 << (flags & 7) : 0; }

// Moves past sub-blocks up to their empty end; false when they run past the bytes.
bool skipSubBlocks(ByteReader& r)
{
    // ok is tested before the length, so a failed read ends the loop and is reported as false.
    for (std::uint8_t length = r.u8(); r.ok() && length != 0; length = r.u8())
        r.skip(length);
    return r.ok();
}

}

int GifInfo::read(QByteArrayView bytes, GifInfo& out)
{
    out = GifInfo();
    if (!bytes.startsWith("GIF87a") && !bytes.startsWith("GIF89a"))
        return kNotGif;
    ByteReader r(bytes, ByteOrder::LittleEndian);
    r.skip(6);
    out.width = r.u16();
    out.height = r.u16();
    const std::uint8_t screenFlags = r.u8();
    r.skip(2);
    const int globalColours = tableColours(screenFlags);
    r.skip(qsizetype(globalColours) * 3);
    if (!r.ok())
        return ResultCodes::kDamagedFork;

    bool pendingTransparency = false;  // of the graphic control ahead of the next image
    for (;;) {
        const std::uint8_t block = r.u8();
        if (!r.ok())
            return ResultCodes::kDamagedFork;
        if (block == kTrailer)
            return 0;
        if (block == kExtension) {
            const std::uint8_t label = r.u8();
            const std::uint8_t length = r.u8();
            const QByteArrayView data = r.view(length);
            if (!r.ok())
                return ResultCodes::kDamagedFork;
            if (label == kGraphicControl && length >= 1)
                pendingTransparency = (std::uint8_t(data[0]) & 1) != 0;
            if (label == kApplication && data == QByteArrayView("NETSCAPE2.0")) {
                // The first sub-block of id 1 holds the count; others (buffering) are skipped.
                const std::uint8_t sub = r.u8();
                // Three bytes are the id and the 16-bit count: 1, 5, 0 gives a count of 5. A
                // separate reader keeps r at the end of the sub-block however long it is.
                if (sub >= 3 && r.has(sub)) {
                    ByteReader loop(r.view(sub), ByteOrder::LittleEndian);
                    if (loop.u8() == 1) {
                        out.loops = true;
                        out.loopCount = loop.u16();
                    }
                } else if (sub != 0) {
                    r.skip(sub);
                }
                // The zero length just read was the end of the sub-blocks; skipping again would
                // eat into the next block.
                if (sub == 0)
                    continue;
            }
            if (!skipSubBlocks(r))
                return ResultCodes::kDamagedFork;
            continue;
        }
        if (block != kImage)
            return ResultCodes::kDamagedFork;
        r.skip(8);
        const std::uint8_t imageFlags = r.u8();
        const int localColours = tableColours(imageFlags);
        r.skip(qsizetype(localColours) * 3);
        r.skip(1);  // LZW code size
        if (!r.ok())
            return ResultCodes::kDamagedFork;
        if (++out.frames == 1) {
            // A local table replaces the global one for its image.
            out.colours = localColours != 0 ? localColours : globalColours;
            out.transparent = pendingTransparency;
            out.interlaced = (imageFlags & 0x40) != 0;
        }
        // A graphic control covers one image, so its flag must not reach the one after.
        pendingTransparency = false;
        if (!skipSubBlocks(r)) {
            // The first frame's facts stand even when its data is cut short.
            return ResultCodes::kDamagedFork;
        }
    }
}
