/*
 * Decodes a version resource into its number fields and two texts, reading them in stored order.
 */
#include "formats/VersRecord.h"

#include "formats/ByteReader.h"
#include "formats/MacRoman.h"
#include "formats/ResultCodes.h"

namespace VersRecord {

int decode(QByteArrayView bytes, Fields& out)
{
    out = Fields();
    ByteReader in(bytes);
    Fields read;
    read.major = in.u8();
    read.minor = in.u8();
    read.stage = in.u8();
    read.prerelease = in.u8();
    read.regionCode = in.i16();
    const QByteArray shortText = in.pascalString();
    const QByteArray longText = in.pascalString();
    // One check covers all the reads above; the fields gathered so far stay in the local copy, and
    // out remains empty.
    if (!in.ok())
        return ResultCodes::kDamagedFork;
    read.shortVersion = MacRoman::decode(shortText);
    read.longVersion = MacRoman::decode(longText);
    out = read;
    return 0;
}

}
