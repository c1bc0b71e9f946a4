#include "formats/TiffIptc.h"

#include "formats/ByteReader.h"
#include "formats/PhotoshopResources.h"
#include "formats/ResultCodes.h"

#include <array>

namespace {

constexpr qint64 kEntryBytes = 12;
constexpr qint64 kValueFieldBytes = 4;
constexpr std::uint16_t kMagic = 42;

// Bytes per value of the TIFF field types 1 to 13; 0 for a type TIFF does not define.
constexpr std::array<qint64, 14> kTypeBytes{0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};

qint64 typeBytes(std::uint16_t type)
{
    return type < kTypeBytes.size() ? kTypeBytes[type] : 0;
}

struct Value {
    bool found = false;
    QByteArray bytes;
};

// The value of one entry: in its value field when it fits there, else at the offset there.
int entryValue(ByteReader& entry, const TiffIptc::Fetch& fetch, qint64 fileSize, Value& value)
{
    const std::uint16_t type = entry.u16();
    const qint64 count = entry.u32();
    const qint64 length = count * typeBytes(type);  // at most 2^32 * 8: no overflow in 64 bits
    const QByteArrayView field = entry.view(kValueFieldBytes);
    if (!entry.ok())
        return ResultCodes::kDamagedFork;
    // A type TIFF does not define has no length to read: the entry holds nothing of ours.
    if (typeBytes(type) == 0)
        return 0;
    value.found = true;
    if (length <= kValueFieldBytes) {
        value.bytes = field.first(length).toByteArray();
        return 0;
    }
    ByteReader offsetReader(field, entry.order());
    const qint64 offset = offsetReader.u32();
    if (offset > fileSize || length > fileSize - offset)
        return ResultCodes::kDamagedFork;
    return fetch(offset, length, value.bytes);
}

int readRegion(const TiffIptc::Fetch& fetch, qint64 offset, qint64 length, QByteArray& out)
{
    if (const int err = fetch(offset, length, out); err != 0)
        return err;
    return out.size() == length ? 0 : ResultCodes::kDamagedFork;
}

}

bool TiffIptc::isTiff(QByteArrayView head)
{
    return head.startsWith(QByteArrayView("II\x2A\x00", 4)) || head.startsWith(QByteArrayView("MM\x00\x2A", 4));
}

int TiffIptc::read(const Fetch& fetch, qint64 fileSize, IptcRecord& out, QByteArray& url, bool& present)
{
    out = IptcRecord();
    url.clear();
    present = false;
    if (fileSize < kHeaderBytes)
        return ResultCodes::kDamagedFork;
    QByteArray header;
    if (const int err = readRegion(fetch, 0, kHeaderBytes, header); err != 0)
        return err;
    if (!isTiff(header))
        return ResultCodes::kDamagedFork;
    const ByteOrder order = header.startsWith("II") ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
    ByteReader head(header, order);
    head.skip(2);
    if (head.u16() != kMagic)
        return ResultCodes::kDamagedFork;
    const qint64 directoryAt = head.u32();
    if (directoryAt < kHeaderBytes || directoryAt > fileSize || fileSize - directoryAt < 2)
        return ResultCodes::kDamagedFork;
    QByteArray countBytes;
    if (const int err = readRegion(fetch, directoryAt, 2, countBytes); err != 0)
        return err;
    const qint64 count = ByteReader(countBytes, order).u16();
    const qint64 entriesBytes = count * kEntryBytes;
    if (fileSize - directoryAt - 2 < entriesBytes)
        return ResultCodes::kDamagedFork;
    QByteArray entries;
    if (const int err = readRegion(fetch, directoryAt + 2, entriesBytes, entries); err != 0)
        return err;

    Value iptc;
    Value photoshop;
    ByteReader in(entries, order);
    for (qint64 i = 0; i < count; ++i) {
        ByteReader entry(in.view(kEntryBytes), order);
        const std::uint16_t tag = entry.u16();
        // The first entry of a tag counts, as readers of the directory take it.
        Value* wanted = tag == kIptcTag && !iptc.found             ? &iptc
                        : tag == kPhotoshopTag && !photoshop.found ? &photoshop
                                                                   : nullptr;
        if (!wanted)
            continue;
        if (const int err = entryValue(entry, fetch, fileSize, *wanted); err != 0)
            return err;
    }

    QByteArray iim;
    bool found = false;
    if (photoshop.found) {
        PhotoshopResources resources;
        if (const int err = PhotoshopResources::decode(photoshop.bytes, resources); err != 0)
            return err;
        iim = resources.resource(PhotoshopResources::kIptcResource, &found);
        url = resources.resource(PhotoshopResources::kUrlResource);
    }
    // Some writers keep the record in 33723 and put only a URL into the resources.
    if (!found && iptc.found) {
        iim = iptc.bytes;
        found = true;
    }
    if (!found)
        return 0;
    IptcRecord record;
    if (const int err = IptcRecord::decode(iim, record); err != 0) {
        url.clear();
        return err;
    }
    out = record;
    present = true;
    return 0;
}
