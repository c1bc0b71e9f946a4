/*
 * Reads the fixed 30-byte start into a local header first, so a short file leaves out as it was.
 */
#include "formats/PhotoshopHeader.h"

#include "formats/ByteReader.h"
#include "formats/ResultCodes.h"

int PhotoshopHeader::read(QByteArrayView bytes, PhotoshopHeader& out)
{
    if (!bytes.startsWith("8BPS"))
        return kNotPhotoshop;
    ByteReader r(bytes);
    // Passes signature, version and reserved bytes: 4 + 2 + 6.
    r.skip(12);
    PhotoshopHeader h;
    h.channels = r.i16();
    h.height = r.u32();
    h.width = r.u32();
    h.depth = r.u16();
    h.mode = r.u16();
    h.colourModeLength = r.u32();
    if (!r.ok())
        return ResultCodes::kDamagedFork;
    out = h;
    return 0;
}
