/*
 * Edits and reads image-resource sections held in memory. The editing methods first let
 * PhotoshopResources::walk list the blocks and touch the section only when that succeeds. withIptc
 * ties them together: it finds the section through sectionOf, edits a copy, brings the digest up
 * to date and splices the copy back behind a new length. s_Get8BIMResBlock steps through the
 * blocks itself, on a reader the caller shares with it.
 */
#include "formats/TembryPhotoshopClass.h"

#include "formats/ParseBlock.h"
#include "formats/PhotoshopResources.h"
#include "formats/ResultCodes.h"

#include <QCryptographicHash>

#include <algorithm>
#include <limits>

namespace {

// The u32 here ends at 30, which is kHeadBytes, so the head is just long enough to hold it.
constexpr std::int64_t kModeLengthAt = 26;

bool isImageResource(QByteArrayView signature)
{
    return signature.compare(QByteArrayView("8BIM", 4), Qt::CaseInsensitive) == 0;
}

}

// The replacement is built whole before the section is looked at. A later block with the same id
// stays, since only the first match is replaced.
int TembryPhotoshopClass::addIPTCtoImageResourceBlock(QByteArrayView id, QByteArray& section, QByteArrayView data)
{
    if (id.size() != 2 || std::uint64_t(data.size()) > std::numeric_limits<std::uint32_t>::max())
        return ResultCodes::kParamErr;
    ParseBlock block;
    block.a_appendString("8BIM");
    block.a_appendString(id);
    block.a_appendUshort(0);                        // empty name, padded
    block.a_appendULong(std::uint32_t(data.size()));
    block.a_appendString(data);
    block.Padd();

    QList<PhotoshopResources::Place> places;
    if (const int err = PhotoshopResources::walk(section, places); err != 0)
        return err;
    // The casts to unsigned bytes keep an id byte of 0x80 or more from being sign-extended into
    // the other half. Bytes 0x04 and 0x0B give 0x040B.
    const std::uint16_t wanted = std::uint16_t((std::uint8_t(id[0]) << 8) | std::uint8_t(id[1]));
    for (const PhotoshopResources::Place& place : places) {
        if (place.imageResource && place.id == wanted) {
            section.replace(place.start, place.end - place.start, block.CompleteString());
            return 0;
        }
    }
    // An odd last block without its fill byte gets it, so the new block starts even.
    if (!places.isEmpty()) {
        const PhotoshopResources::Place& last = places.last();
        // With data of 5 bytes at 12 the block ends at 17; if the section ends there too, one zero
        // lets the new block start at 18. When other bytes follow the last block, nothing is
        // filled in.
        if (last.dataSize % 2 != 0 && last.end == last.dataStart + last.dataSize && last.end == section.size())
            section.append('\0');
    }
    section.append(block.CompleteString());
    return 0;
}

int TembryPhotoshopClass::removeImageResourceBlock(QByteArrayView id, QByteArray& section)
{
    if (id.size() != 2)
        return ResultCodes::kParamErr;
    QList<PhotoshopResources::Place> places;
    if (const int err = PhotoshopResources::walk(section, places); err != 0)
        return err;
    const std::uint16_t wanted = std::uint16_t((std::uint8_t(id[0]) << 8) | std::uint8_t(id[1]));
    // From the back, so the places before stay where they were.
    for (auto place = places.crbegin(); place != places.crend(); ++place) {
        if (place->imageResource && place->id == wanted)
            section.remove(place->start, place->end - place->start);
    }
    return 0;
}

int TembryPhotoshopClass::refreshIptcDigest(QByteArray& section, QByteArrayView iim)
{
    QList<PhotoshopResources::Place> places;
    if (const int err = PhotoshopResources::walk(section, places); err != 0)
        return err;
    // The block has to be looked for first, because addIPTCtoImageResourceBlock would append a
    // digest to a section that had none.
    const bool present = std::any_of(places.cbegin(), places.cend(), [](const PhotoshopResources::Place& place) {
        return place.imageResource && place.id == kIptcDigestResource;
    });
    if (!present)
        return 0;
    const char id[2] = {char(kIptcDigestResource >> 8), char(kIptcDigestResource & 0xFF)};
    if (iim.isEmpty())
        return removeImageResourceBlock(QByteArrayView(id, 2), section);
    return addIPTCtoImageResourceBlock(QByteArrayView(id, 2), section,
                                       QCryptographicHash::hash(iim, QCryptographicHash::Md5));
}

int TembryPhotoshopClass::withIptc(QByteArrayView file, QByteArrayView record, const QByteArray* url, QByteArray& out,
                                   bool& changed)
{
    out.clear();
    changed = false;
    QByteArrayView old;
    if (const int err = sectionOf(file, old); err != 0)
        return err;
    // All edits go to this copy, so an error halfway leaves out empty and changed false.
    QByteArray section = old.toByteArray();
    const struct {
        char id[2];
        const QByteArrayView data;
        bool given;
    } blocks[] = {{{0x04, 0x04}, record, true}, {{0x04, 0x0B}, url ? QByteArrayView(*url) : QByteArrayView(), url != nullptr}};
    for (const auto& block : blocks) {
        // A null url skips its block, while a url that is there but empty removes it.
        if (!block.given)
            continue;
        const QByteArrayView id(block.id, 2);
        const int err = block.data.isEmpty() ? removeImageResourceBlock(id, section)
                                             : addIPTCtoImageResourceBlock(id, section, block.data);
        if (err != 0)
            return err;
    }
    // A digest of the old record would tell readers the record was changed behind its back.
    if (const int err = refreshIptcDigest(section, record); err != 0)
        return err;
    // Compares bytes, so putting back the same data counts as no change and the caller has nothing
    // to write.
    if (QByteArrayView(section) == old)
        return 0;
    if (std::uint64_t(section.size()) > std::numeric_limits<std::uint32_t>::max())
        return ResultCodes::kParamErr;
    // The pointer difference is the section's position because old is a view into file, and that
    // holds for an empty section too. With start 40 and a section growing from 100 to 120 bytes,
    // the parts are file bytes 0 to 35, the new length, 120 bytes, then the file from 140.
    const qsizetype start = old.data() - file.data();
    ParseBlock length;
    length.a_appendULong(std::uint32_t(section.size()));
    out.reserve(file.size() - old.size() + section.size());
    out.append(file.first(start - 4));
    out.append(length.CompleteString());
    out.append(section);
    out.append(file.sliced(start + old.size()));
    changed = true;
    return 0;
}

int TembryPhotoshopClass::GetTagsFromIRB(QByteArrayView section, TembryDictionary& tags)
{
    tags = TembryDictionary();
    if (section.isEmpty())
        return kSectionEmpty;
    QList<PhotoshopResources::Place> places;
    if (const int err = PhotoshopResources::walk(section, places); err != 0)
        return err;
    for (const PhotoshopResources::Place& place : places) {
        if (place.imageResource && !tags.hasKey(place.id))
            tags.setValue(place.id, section.sliced(place.dataStart, place.dataSize).toByteArray());
    }
    return 0;
}

// Leaves in where the search ended, so the caller can read the data straight away on a hit. A
// block of id without data also gives 0.
std::int64_t TembryPhotoshopClass::s_Get8BIMResBlock(int id, ByteReader& in, std::int64_t length)
{
    if (length < 0 || !in.has(qsizetype(length)))
        return ResultCodes::kDamagedFork;
    const std::int64_t end = in.position() + length;
    while (end - in.position() >= 4) {
        const QByteArrayView signature = in.view(4);
        if (!isImageResource(signature))
            return 0;
        const std::uint16_t blockId = in.u16();
        const qsizetype nameLength = in.u8();
        // The length byte and the name together fill an even number of bytes: length 0 skips 1,
        // length 3 skips 3, length 4 skips 5.
        in.skip(nameLength % 2 == 0 ? nameLength + 1 : nameLength);
        const std::int64_t size = in.u32();
        // The size is compared with what is left of this section, not of the reader, which may go
        // on past it.
        if (!in.ok() || in.position() > end || size > end - in.position())
            return ResultCodes::kDamagedFork;
        if (blockId == id)
            return size;
        in.skip(qsizetype(size));
        // The fill byte after odd data may be absent at the very end of the section.
        if (size % 2 != 0 && in.position() < end)
            in.skip(1);
    }
    return 0;
}

// The JPEG starts at byte 28 of the data: 4 for the format, 16 skipped, 4 for the size and 4 more
// skipped.
int TembryPhotoshopClass::thumbnailJpeg(QByteArrayView data, QByteArray& jpeg)
{
    ByteReader in(data);
    const std::uint32_t format = in.u32();
    if (!in.ok())
        return ResultCodes::kDamagedFork;
    if (format != 1)
        return kThumbnailNotJpeg;
    in.skip(4 + 4 + 8);                             // width, height, row bytes and total size
    const std::uint32_t size = in.u32();
    in.skip(4);                                     // bits per pixel and planes
    const QByteArrayView bytes = in.view(qsizetype(size));
    if (!in.ok())
        return in.error();
    jpeg = bytes.toByteArray();
    return 0;
}

int TembryPhotoshopClass::sectionLengthAt(QByteArrayView head, std::int64_t fileSize, std::int64_t& lengthAt)
{
    lengthAt = 0;
    // Tested before the lengths, so a short file of another kind is told apart from a cut
    // Photoshop file. Fewer than 4 bytes count as damage.
    if (head.size() >= 4 && head.first(4).compare(QByteArrayView("8BPS", 4), Qt::CaseInsensitive) != 0)
        return kNotPhotoshop;
    if (head.size() < kHeadBytes || fileSize < kHeadBytes)
        return ResultCodes::kDamagedFork;
    ByteReader in(head);
    const std::int64_t modeLength = in.seek(kModeLengthAt).u32();
    // The colour-mode data and the section's length field lie inside the file.
    if (modeLength > fileSize - kHeadBytes - 4)
        return ResultCodes::kDamagedFork;
    // Colour-mode data of 768 bytes puts the length field at 798 and the section itself at 802.
    lengthAt = kHeadBytes + modeLength;
    return 0;
}

int TembryPhotoshopClass::sectionPlace(QByteArrayView lengthField, std::int64_t lengthAt, std::int64_t fileSize,
                                       std::int64_t& start, std::int64_t& length)
{
    start = 0;
    length = 0;
    ByteReader in(lengthField);
    const std::int64_t declared = in.u32();
    // Each limit is written as a subtraction from fileSize, and lengthAt is checked before it is
    // used in the last one.
    if (!in.ok() || lengthAt < 0 || lengthAt > fileSize - 4 || declared > fileSize - lengthAt - 4)
        return ResultCodes::kDamagedFork;
    start = lengthAt + 4;
    length = declared;
    return 0;
}

int TembryPhotoshopClass::sectionOf(QByteArrayView file, QByteArrayView& section)
{
    section = {};
    std::int64_t lengthAt = 0;
    if (const int err = sectionLengthAt(file.first(std::min<qsizetype>(file.size(), kHeadBytes)), file.size(), lengthAt);
        err != 0)
        return err;
    std::int64_t start = 0;
    std::int64_t length = 0;
    // sliced needs 4 bytes at lengthAt, which sectionLengthAt has already made sure of.
    if (const int err = sectionPlace(file.sliced(qsizetype(lengthAt), 4), lengthAt, file.size(), start, length); err != 0)
        return err;
    section = file.sliced(qsizetype(start), qsizetype(length));
    return 0;
}
