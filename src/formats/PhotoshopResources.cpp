/*
 * Reads, edits and writes lists of Photoshop resource blocks. decode is strict and copies the
 * blocks into values that encode can write out again; walk is tolerant and only reports where
 * blocks lie in bytes it leaves alone. The lookups and edits between them go through the list in
 * order by id, so the blocks that remain keep their sequence.
 */
#include "formats/PhotoshopResources.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/ResultCodes.h"

#include <algorithm>
#include <array>

namespace {

// The signatures Photoshop and its companions write.
constexpr std::array<const char*, 5> kSignatures{"8BIM", "PHUT", "AgHg", "DCSR", "MeSa"};
// Signature, id, an empty name with its fill byte, and the data size.
constexpr qsizetype kSmallestBlock = 4 + 2 + 2 + 4;

bool knownSignature(QByteArrayView signature)
{
    return std::any_of(kSignatures.begin(), kSignatures.end(),
                       [&](const char* known) { return signature == QByteArrayView(known, 4); });
}

bool knownSignatureAnyCase(QByteArrayView signature)
{
    return std::any_of(kSignatures.begin(), kSignatures.end(), [&](const char* known) {
        return signature.compare(QByteArrayView(known, 4), Qt::CaseInsensitive) == 0;
    });
}

}

int PhotoshopResources::decode(QByteArrayView bytes, PhotoshopResources& out)
{
    // Emptied first and filled only at the end, so a failure halfway hands out no partial list.
    out = PhotoshopResources();
    PhotoshopResources resources;
    ByteReader in(bytes);
    while (!in.atEnd()) {
        const QByteArrayView rest = bytes.sliced(in.position());
        // Tested before each block, so zero padding of any length ends the list instead of failing
        // as an unknown signature.
        if (std::all_of(rest.begin(), rest.end(), [](char c) { return c == 0; }))
            break;
        if (!in.has(kSmallestBlock))
            return ResultCodes::kDamagedFork;
        Block block;
        block.signature = in.bytes(4);
        if (!knownSignature(block.signature))
            return ResultCodes::kDamagedFork;
        block.id = in.u16();
        block.name = in.pascalString();
        // An empty name takes 1 + 0 bytes and needs a fill byte; "abc" takes 1 + 3 and needs none.
        if (block.name.size() % 2 == 0)
            in.skip(1);                                  // length byte and name come to even
        const std::uint32_t size = in.u32();
        // Odd data must have its fill byte inside the section as well: a size of 5 needs 6 bytes.
        if (!in.ok() || !in.has(qsizetype(size)) || (size % 2 != 0 && !in.has(qsizetype(size) + 1)))
            return ResultCodes::kDamagedFork;
        block.data = in.bytes(size);
        if (size % 2 != 0)
            in.skip(1);
        resources.m_blocks.append(block);
    }
    out = resources;
    return 0;
}

QByteArray PhotoshopResources::encode() const
{
    QByteArray out;
    ByteWriter writer(out);
    for (const Block& block : m_blocks) {
        // Pads or cuts the signature to four bytes, as any other length would shift all that
        // follows.
        writer.bytes(block.signature.leftJustified(4, ' ', true)).u16(block.id);
        // A Pascal string's length byte holds at most 255. The fill byte below goes by the cut
        // name, not the original one.
        const QByteArray name = block.name.left(255);
        writer.pascalString(name);
        if (name.size() % 2 == 0)
            writer.u8(0);
        writer.u32(std::uint32_t(block.data.size())).bytes(block.data);
        if (block.data.size() % 2 != 0)
            writer.u8(0);
    }
    return out;
}

QByteArray PhotoshopResources::resource(std::uint16_t id, bool* found) const
{
    for (const Block& block : m_blocks) {
        if (block.id == id) {
            if (found)
                *found = true;
            return block.data;
        }
    }
    // Tells a missing block from one whose data is empty; both return an empty array.
    if (found)
        *found = false;
    return {};
}

void PhotoshopResources::setResource(std::uint16_t id, const QByteArray& data)
{
    bool placed = false;
    for (qsizetype i = 0; i < m_blocks.size();) {
        if (m_blocks[i].id != id) {
            ++i;
        } else if (!placed) {
            m_blocks[i].data = data;
            placed = true;
            ++i;
        } else {
            // The next block moves into place i, so i must not advance here.
            m_blocks.removeAt(i);
        }
    }
    if (!placed)
        m_blocks.append({QByteArray("8BIM"), id, {}, data});
}

void PhotoshopResources::removeResource(std::uint16_t id)
{
    m_blocks.removeIf([id](const Block& block) { return block.id == id; });
}

int PhotoshopResources::walk(QByteArrayView section, QList<Place>& places)
{
    places.clear();
    ByteReader in(section);
    while (in.remaining() >= 4) {
        const qsizetype start = in.position();
        const QByteArrayView signature = section.sliced(start, 4);
        if (!knownSignatureAnyCase(signature)) {
            // One byte at a time, since a block may begin at any offset, odd ones included.
            in.skip(1);
            continue;
        }
        in.skip(4);
        Place place;
        place.start = start;
        place.imageResource = signature.compare(QByteArrayView("8BIM", 4), Qt::CaseInsensitive) == 0;
        place.id = in.u16();
        const qsizetype nameLength = in.u8();
        // Skips the name and its fill byte, the length byte being read already: length 0 skips 1,
        // 3 skips 3, 4 skips 5.
        in.skip(nameLength % 2 == 0 ? nameLength + 1 : nameLength);
        place.dataSize = in.u32();
        place.dataStart = in.position();
        in.skip(place.dataSize);
        if (!in.ok())
            return ResultCodes::kDamagedFork;
        // The fill byte is passed only when it is there and zero; otherwise the next signature may
        // start right here.
        if (place.dataSize % 2 != 0 && in.has(1) && section[in.position()] == 0)
            in.skip(1);
        place.end = in.position();
        places.append(place);
    }
    return 0;
}
