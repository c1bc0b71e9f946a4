/*
 * Writes and reads the fixed-layout preview record. encode and zeros produce a short or long form,
 * and decode tells the two apart by the number of bytes.
 */
#include "formats/PnotRecord.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/ResultCodes.h"

namespace PnotRecord {

std::uint32_t dateCount(qint64 secondsSince1904)
{
    // Two's complement keeps the low 32 bits of a negative count as the Mac would.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(secondsSince1904) & 0xFFFFFFFFu);
}

QByteArray encode(Form form, std::uint32_t modified)
{
    QByteArray bytes;
    ByteWriter out(bytes);
    out.u32(modified).u16(0).bytes("PICT").u16(kSmallId);
    // Continues the same chain of fields; the 22 bytes added here bring 12 to 34.
    if (form == Form::Long)
        out.u16(1).u32(modified).bytes("PrevPICT").u16(kBigId).zeros(6);
    return bytes;
}

QByteArray zeros(Form form)
{
    return QByteArray(form == Form::Long ? kLongSize : kShortSize, '\0');
}

int decode(QByteArrayView bytes, Fields& out)
{
    out = Fields();
    ByteReader in(bytes);
    // Filled apart from out, so a failed read leaves out at its defaults.
    Fields read;
    read.modified = in.u32();
    read.version = in.u16();
    read.type = in.bytes(4);
    read.smallId = in.u16();
    if (!in.ok())
        return ResultCodes::kDamagedFork;
    // Asks for the whole remaining 22 bytes: a record of 12 to 33 bytes counts as short and its
    // surplus is ignored.
    if (in.has(kLongSize - kShortSize)) {
        read.hasBig = true;
        read.bigVersion = in.u16();
        read.bigModified = in.u32();
        read.bigType = in.bytes(8);
        read.bigId = in.u16();
    }
    out = read;
    return 0;
}

}
