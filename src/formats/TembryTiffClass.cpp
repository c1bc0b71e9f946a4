/*
 * Plans a TIFF's rewrite with new IPTC and URL data, reading just the header, the first directory
 * and the old Photoshop section through fetch. setMetaData takes the two metadata entries out of
 * the directory, updates the section's blocks, picks a place for the new directory and lays record
 * and section behind it. Other values are never moved, so the offsets in their entries stay true.
 * The plan is set last, so an error leaves it as it was.
 */
#include "formats/TembryTiffClass.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/PhotoshopResources.h"
#include "formats/ResultCodes.h"
#include "formats/TembryPhotoshopClass.h"

#include <array>
#include <map>

// Named: the folder is compiled in batches, and TiffIptc has helpers of the same names.
namespace {
namespace rewrite {

constexpr qint64 kEntryBytes = 12;
constexpr qint64 kValueFieldBytes = 4;
constexpr std::uint16_t kMagic = 42;
constexpr std::uint16_t kTypeByte = 1;
constexpr std::uint16_t kTypeLong = 4;

// Bytes per value of the TIFF field types 1 to 13; 0 for a type TIFF does not define.
constexpr std::array<qint64, 14> kTypeBytes{0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8, 4};

// Where an entry's value lies: in the entry's value field, or at offset.
struct OldValue {
    bool found = false;
    bool outside = false;
    qint64 offset = 0;
    qint64 length = 0;
    QByteArray field;
};

// An entry is tag, type, count and a 4-byte field. Type 4 with count 10 makes 40 bytes, so the
// field holds an offset; an undefined type gets length 0 and counts as an empty value inside the
// field.
OldValue valueOf(QByteArrayView entry, ByteOrder order)
{
    ByteReader in(entry, order);
    in.skip(2);
    const std::uint16_t type = in.u16();
    const qint64 count = in.u32();
    OldValue value;
    value.found = true;
    value.length = count * (type < kTypeBytes.size() ? kTypeBytes[type] : 0);
    value.field = in.bytes(kValueFieldBytes);
    value.outside = value.length > kValueFieldBytes;
    if (value.outside)
        value.offset = ByteReader(value.field, order).u32();
    return value;
}

// A fetch that succeeds but brings fewer or more bytes than asked is damage, so callers can slice
// the result without checking it again.
int fetchExactly(const TiffIptc::Fetch& fetch, qint64 offset, qint64 length, QByteArray& out)
{
    if (const int err = fetch(offset, length, out); err != 0)
        return err;
    return out.size() == length ? 0 : ResultCodes::kDamagedFork;
}

// Takes every "8BIM" block of id out of section; the other blocks keep their bytes.
int removeBlocks(std::uint16_t id, QByteArray& section)
{
    QList<PhotoshopResources::Place> places;
    if (const int err = PhotoshopResources::walk(section, places); err != 0)
        return err;
    // Goes from the back, because removing a block shifts the ones behind it.
    for (qsizetype i = places.size() - 1; i >= 0; --i) {
        if (places[i].imageResource && places[i].id == id)
            section.remove(places[i].start, places[i].end - places[i].start);
    }
    return 0;
}

int putBlock(std::uint16_t id, QByteArray& section, QByteArrayView data)
{
    if (data.isEmpty())
        return removeBlocks(id, section);
    const char idBytes[2] = {char(id >> 8), char(id & 0xFF)};
    return TembryPhotoshopClass::addIPTCtoImageResourceBlock(QByteArrayView(idBytes, 2), section, data);
}

// value has to be the 4 bytes that valueField makes, or the entry would not be 12 bytes long.
QByteArray entry(std::uint16_t tag, std::uint16_t type, qint64 count, QByteArrayView value, ByteOrder order)
{
    QByteArray bytes;
    ByteWriter out(bytes, order);
    out.u16(tag).u16(type).u32(static_cast<std::uint32_t>(count));
    out.bytes(value);
    return bytes;
}

// An offset, or a value of up to four bytes left-justified, as an entry's value field holds it.
QByteArray valueField(QByteArrayView value, qint64 offset, ByteOrder order)
{
    if (value.size() <= kValueFieldBytes)
        return value.toByteArray() + QByteArray(kValueFieldBytes - value.size(), '\0');
    return ByteWriter::encodeUnsigned(4, static_cast<std::uint64_t>(offset), order);
}

}
}

// The record is stored as 32-bit values, so its length has to be a multiple of four. 5 bytes get 3
// zeros and a count of 2; the outer remainder keeps 8 bytes from getting 4 more.
QByteArray TembryTiffClass::Paddiptcnaa(QByteArrayView s)
{
    return s.toByteArray() + QByteArray((4 - s.size() % 4) % 4, '\0');
}

int TembryTiffClass::setMetaData(const TiffIptc::Fetch& fetch, qint64 fileSize, QByteArrayView iim,
                                 QByteArrayView url, SplicePlan& plan)
{
    using namespace rewrite;
    if (fileSize < TiffIptc::kHeaderBytes)
        return kNotTiff;
    QByteArray header;
    if (const int err = fetchExactly(fetch, 0, TiffIptc::kHeaderBytes, header); err != 0)
        return err;
    if (!TiffIptc::isTiff(header))
        return kNotTiff;
    const ByteOrder order = header.startsWith("II") ? ByteOrder::LittleEndian : ByteOrder::BigEndian;
    ByteReader head(header, order);
    head.skip(2);
    if (head.u16() != kMagic)
        return kNotTiff;
    const qint64 at = head.u32();
    if (at == 0)
        return kNoDirectory;
    // The directory cannot start inside the header, and its 2-byte count has to fit before the end
    // of the file.
    if (at < TiffIptc::kHeaderBytes || at > fileSize - 2)
        return ResultCodes::kDamagedFork;
    QByteArray countBytes;
    if (const int err = fetchExactly(fetch, at, 2, countBytes); err != 0)
        return err;
    // Read as signed, so a count of 32768 or more comes out negative and is refused.
    const std::int16_t count = ByteReader(countBytes, order).i16();
    if (count < 0)
        return kDirectoryUnreadable;
    if (count == 0)
        return kNoEntries;
    if (count > kMostEntries)
        return kTooManyEntries;
    // The count, the entries and the 4-byte link to the next directory: 10 entries take 2 + 120 +
    // 4 = 126 bytes.
    const qint64 size = 2 + kEntryBytes * count + 4;
    if (size > fileSize - at)
        return ResultCodes::kDamagedFork;
    QByteArray directory;
    if (const int err = fetchExactly(fetch, at, size, directory); err != 0)
        return err;

    // Kept by tag, in the order they are written; a tag given twice keeps its last entry.
    std::map<std::uint16_t, QByteArray> entries;
    OldValue oldIptc;
    OldValue oldSection;
    for (qint64 i = 0; i < count; ++i) {
        const QByteArrayView one = QByteArrayView(directory).sliced(2 + i * kEntryBytes, kEntryBytes);
        const std::uint16_t tag = ByteReader(one, order).u16();
        if (tag == TiffIptc::kIptcTag) {
            // For these two tags the first entry is used, and each one is kept out of entries, so
            // no old copy survives beside the new one.
            if (!oldIptc.found)
                oldIptc = valueOf(one, order);
            continue;
        }
        if (tag == TiffIptc::kPhotoshopTag) {
            if (!oldSection.found)
                oldSection = valueOf(one, order);
            continue;
        }
        entries[tag] = one.toByteArray();
    }
    // The link is written back unchanged, so directories after the first stay reachable.
    const QByteArray next = directory.right(4);

    QByteArray section;
    if (oldSection.found) {
        if (!oldSection.outside) {
            // A short value is cut to its length, without the bytes that fill up the field.
            section = oldSection.field.left(oldSection.length);
        } else {
            if (oldSection.offset > fileSize || oldSection.length > fileSize - oldSection.offset)
                return ResultCodes::kDamagedFork;
            if (const int err = fetchExactly(fetch, oldSection.offset, oldSection.length, section); err != 0)
                return err;
        }
    }
    if (const int err = putBlock(PhotoshopResources::kIptcResource, section, iim); err != 0)
        return err;
    if (const int err = putBlock(PhotoshopResources::kUrlResource, section, url); err != 0)
        return err;
    // Comes after the blocks are in place and takes iim itself, not the padded record that is
    // stored.
    if (const int err = TembryPhotoshopClass::refreshIptcDigest(section, iim); err != 0)
        return err;

    // The old directory's place is taken again when nothing but its own record and section
    // follow it to the end of the file, as this rewrite leaves it; else the new one goes last.
    qint64 tail = at + size;
    // The order matters, as the record is written before the section. A directory at 1000 with 10
    // entries ends at 1126; a 40-byte record there moves tail to 1166, and a 101-byte section with
    // its fill byte to 1268.
    for (const OldValue* value : {&oldIptc, &oldSection}) {
        if (value->found && value->outside && value->offset == tail)
            tail += value->length + value->length % 2;
    }
    // The second case is an odd section at the end of a file that lacks the fill byte, which
    // leaves tail one past the size.
    const bool reuse = at % 2 == 0 && (tail == fileSize || (tail == fileSize + 1 && oldSection.found));
    const qint64 place = reuse ? at : fileSize + fileSize % 2;

    const QByteArray record = Paddiptcnaa(iim);
    // Empty entries hold the places, so that entries.size() is final before any offset is worked
    // out from it. The real ones need recordAt and sectionAt, which depend on the directory's
    // size.
    if (!iim.isEmpty())
        entries[TiffIptc::kIptcTag] = {};
    if (!section.isEmpty())
        entries[TiffIptc::kPhotoshopTag] = {};
    const qint64 newSize = 2 + kEntryBytes * qint64(entries.size()) + 4;
    const qint64 recordAt = place + newSize;
    // A record of 4 bytes sits in its entry and takes no room here. Longer ones are multiples of
    // four, so the section starts even as well.
    const qint64 sectionAt = recordAt + (record.size() > kValueFieldBytes ? record.size() : 0);
    if (!iim.isEmpty())
        entries[TiffIptc::kIptcTag] = entry(TiffIptc::kIptcTag, kTypeLong, record.size() / 4,
                                            valueField(record, recordAt, order), order);
    if (!section.isEmpty())
        entries[TiffIptc::kPhotoshopTag] = entry(TiffIptc::kPhotoshopTag, kTypeByte, section.size(),
                                                 valueField(section, sectionAt, order), order);
    if (sectionAt + section.size() > qint64(0xFFFFFFFF))
        return ResultCodes::kParamErr;   // past what a 32-bit offset reaches

    QByteArray newDirectory;
    ByteWriter out(newDirectory, order);
    out.u16(static_cast<std::uint16_t>(entries.size()));
    // The map gives the tags in ascending order, which TIFF asks of a directory.
    for (const auto& [tag, bytes] : entries)
        out.bytes(bytes);
    out.bytes(next);
    if (record.size() > kValueFieldBytes)
        out.bytes(record);
    if (section.size() > kValueFieldBytes)
        out.bytes(section).zeros(section.size() % 2);

    // Keeps the byte order mark and the magic number; only the offset of the first directory
    // changes.
    QByteArray newHeader = header.left(4);
    ByteWriter(newHeader, order).u32(static_cast<std::uint32_t>(place));
    SplicePlan pieces{SplicePiece::data(newHeader), SplicePiece::copy(TiffIptc::kHeaderBytes, at - TiffIptc::kHeaderBytes)};
    // The old directory is overwritten with as many zeros, so everything behind it keeps its
    // offset, and an odd file gets one byte to reach place. When the place is reused, the old file
    // is copied only up to at, and the old directory, record and section drop out.
    if (!reuse) {
        pieces.push_back(SplicePiece::data(QByteArray(size, '\0')));
        pieces.push_back(SplicePiece::copy(at + size, fileSize - at - size));
        if (fileSize % 2 != 0)
            pieces.push_back(SplicePiece::data(QByteArray(1, '\0')));
    }
    pieces.push_back(SplicePiece::data(newDirectory));
    plan = std::move(pieces);
    return 0;
}
