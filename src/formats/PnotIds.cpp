#include "formats/PnotIds.h"

#include "formats/ByteReader.h"

namespace PnotIds {

namespace {

constexpr QByteArrayView kBigMarker("PrevPICT");
constexpr QByteArrayView kSmallMarker("PICT");

// The first place "PICT" stands in record in any letter case, or -1.
qsizetype findPictAnyCase(QByteArrayView record)
{
    for (qsizetype at = 0; at + kSmallMarker.size() <= record.size(); ++at)
        if (record.sliced(at, kSmallMarker.size()).compare(kSmallMarker, Qt::CaseInsensitive) == 0)
            return at;
    return -1;
}

// Sets id from the two bytes at offset when both lie inside the record.
void takeId(QByteArrayView record, qsizetype offset, int& id)
{
    ByteReader in(record);
    in.seek(offset);
    const int value = in.u16();
    if (in.ok())
        id = value;
}

}

void read(QByteArrayView record, int& smallId, int& bigId)
{
    const qsizetype big = record.indexOf(kBigMarker);
    if (big >= 0)
        takeId(record, big + kBigMarker.size(), bigId);
    const qsizetype small = findPictAnyCase(record);
    const bool tailOfBig = big >= 0 && small == big + kBigMarker.size() - kSmallMarker.size();
    if (small >= 0 && !tailOfBig)
        takeId(record, small + kSmallMarker.size(), smallId);
}

}
