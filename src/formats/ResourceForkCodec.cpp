/*
 * Reads the bytes of a resource fork into groups of resources by type, answers lookups and edits
 * on them, and lays them out as bytes again. decode fills a fresh codec through append and hands
 * it over only once the whole map has been read. add, replace and remove work out the new totals
 * first and change nothing when these do not fit, so m_totals must stay in step with the groups.
 * m_groupIndex and each group's indexOfId hold list positions, which a removal has to rebuild, and
 * every edit marks the flat list stale.
 */
#include "formats/ResourceForkCodec.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/ResultCodes.h"

#include <algorithm>
#include <limits>

namespace {

constexpr qsizetype kForkHeaderSize = 16;
// The 16 header bytes and 240 reserved ones. encode puts the data here, while decode follows the
// offset it reads.
constexpr qsizetype kDataStart = 256;
constexpr qsizetype kMapAttributesAt = 22;        // in the map: attributes, type list and name list offsets
constexpr qsizetype kMapHeaderSize = 28;          // up to the type list
constexpr qsizetype kTypeEntrySize = 8;
constexpr qsizetype kReferenceSize = 12;
constexpr std::uint16_t kNoName = 0xFFFF;
constexpr qsizetype kMaxDataSize = 0xFFFFFF;      // data offsets are 24 bits
constexpr qsizetype kMaxOffset16 = 0xFFFF;

}

int ResourceForkCodec::decode(const QByteArray& bytes, ResourceForkCodec& result)
{
    // Cleared first, so a decode that fails leaves an empty fork and not the caller's earlier one.
    result = ResourceForkCodec();
    if (bytes.isEmpty())
        return 0;
    const qsizetype size = bytes.size();
    ByteReader header(bytes);
    const std::uint32_t dataOffset = header.u32();
    const std::uint32_t mapOffset = header.u32();
    const std::uint32_t dataLength = header.u32();
    const std::uint32_t mapLength = header.u32();
    if (!header.ok())
        return ResultCodes::kDamagedFork;
    // Each length is compared with the room left after its offset, because adding two u32 values
    // could wrap: 0xFFFFFFF0 + 0x20 gives 0x10. The offset is tested first, so the room is not
    // negative.
    if (dataOffset > size || dataLength > size - dataOffset || mapOffset > size || mapLength > size - mapOffset)
        return ResultCodes::kDamagedFork;
    // Neither the data nor the map may lie in the header that locates them.
    if (mapOffset < kForkHeaderSize || (dataLength > 0 && dataOffset < kForkHeaderSize))
        return ResultCodes::kDamagedFork;
    // The 2 is the type count, which even a map without types has to hold.
    if (mapLength < kMapHeaderSize + 2)
        return ResultCodes::kBadResourceMap;
    const QByteArrayView map = QByteArrayView(bytes).sliced(mapOffset, mapLength);
    const QByteArrayView data = QByteArrayView(bytes).sliced(dataOffset, dataLength);

    ResourceForkCodec out;
    // Data that starts before 256 cuts the reserved bytes short: at offset 100, 84 bytes are kept
    // and filled up with zeros to 240. encode needs the full 240 for its data to land at
    // kDataStart.
    out.m_reserved = bytes.mid(kForkHeaderSize, std::min<qsizetype>(dataOffset, kDataStart) - kForkHeaderSize)
                         .leftJustified(kDataStart - kForkHeaderSize, '\0', true);
    ByteReader in(map);
    out.m_attributes = in.seek(kMapAttributesAt).u16();
    const qsizetype typeList = in.u16();
    const qsizetype nameList = in.u16();
    // The type list follows the map header; pointing back into it, it would read itself.
    if (typeList < kMapHeaderSize || typeList > mapLength - 2 || nameList > mapLength)
        return ResultCodes::kBadResourceMap;
    // The count is stored less one, so an empty fork says 0xFFFF.
    const int typeCount = (in.seek(typeList).u16() + 1) & 0xFFFF;
    if (!in.has(typeCount * kTypeEntrySize))
        return ResultCodes::kBadResourceMap;
    const qsizetype typeListEnd = typeList + 2 + typeCount * kTypeEntrySize;
    for (int t = 0; t < typeCount; ++t) {
        in.seek(typeList + 2 + t * kTypeEntrySize);
        const QByteArray type = in.bytes(4);
        // This count is not masked as the type count is: a stored 0xFFFF means 65536 references,
        // and a listed type has at least one.
        const int count = in.u16() + 1;
        const qsizetype references = typeList + in.u16();
        // A reference list inside the type list would read type entries as references.
        if (references < typeListEnd || references > mapLength || count * kReferenceSize > mapLength - references)
            return ResultCodes::kBadResourceMap;
        for (int r = 0; r < count; ++r) {
            // The fields read below take 8 of the 12 bytes; seeking anew for each reference steps
            // over the 4-byte handle.
            in.seek(references + r * kReferenceSize);
            Resource resource;
            resource.type = type;
            resource.id = in.i16();
            const std::uint16_t nameOffset = in.u16();
            resource.attributes = in.u8();
            const std::uint32_t at = in.u24();
            // Data offsets count from the start of the data, so the body gets its own reader.
            // References may share one body; each resource then holds it in full, and the totals
            // count it each time.
            ByteReader body(data);
            const std::uint32_t length = body.seek(at).u32();
            if (!body.ok())
                return ResultCodes::kDamagedFork;
            resource.data = body.bytes(length);
            if (!body.ok())
                return ResultCodes::kDamagedFork;
            // An empty Pascal string at a valid offset is a name too, and hasName keeps it apart
            // from no name at all.
            if (nameOffset != kNoName) {
                const qsizetype name = nameList + nameOffset;
                ByteReader names(map);
                resource.name = names.seek(name).pascalString();
                if (name >= mapLength || !names.ok())
                    return ResultCodes::kBadResourceMap;
                resource.hasName = true;
            }
            out.append(resource);
        }
    }
    if (!in.ok())
        return ResultCodes::kBadResourceMap;
    result = out;
    return 0;
}

int ResourceForkCodec::encode(QByteArray& result) const
{
    if (m_count == 0) {
        result.clear();
        return 0;
    }
    // append does not check the limits, so a fork that came from decode is first measured here.
    if (!m_totals.fits() || m_groups.size() - 1 > kMaxOffset16)
        return ResultCodes::kAddResourceFailed;
    QByteArray data;
    QByteArray names;
    QByteArray typeList;
    QByteArray references;
    data.reserve(m_totals.data);
    names.reserve(m_totals.names);
    references.reserve(m_count * kReferenceSize);
    ByteWriter dataOut(data);
    ByteWriter namesOut(names);
    ByteWriter typesOut(typeList);
    ByteWriter referencesOut(references);
    typesOut.u16(static_cast<std::uint16_t>(m_groups.size() - 1));
    // Reference list offsets count from the type list, whose entries come first. With two types,
    // the first holding three resources, the lists start at 18 and 18 + 36 = 54.
    const qsizetype referencesStart = 2 + m_groups.size() * kTypeEntrySize;
    for (const Group& group : m_groups) {
        // Every offset is checked against its field: a wrapped one would point at another body.
        const qsizetype referencesAt = referencesStart + references.size();
        if (group.resources.size() - 1 > kMaxOffset16 || referencesAt > kMaxOffset16)
            return ResultCodes::kAddResourceFailed;
        typesOut.bytes(group.type)
            .u16(static_cast<std::uint16_t>(group.resources.size() - 1))
            .u16(static_cast<std::uint16_t>(referencesAt));
        for (const Resource& resource : group.resources) {
            referencesOut.i16(resource.id);
            if (resource.hasName) {
                // A name at offset 0xFFFF would read back as no name, so that offset is refused as
                // well.
                if (names.size() >= kNoName || resource.name.size() > 255)
                    return ResultCodes::kAddResourceFailed;
                referencesOut.u16(static_cast<std::uint16_t>(names.size()));
                namesOut.pascalString(resource.name);
            } else {
                referencesOut.u16(kNoName);
            }
            if (data.size() > kMaxDataSize)
                return ResultCodes::kAddResourceFailed;
            // The offset is the size of data before this body goes in, so the reference must be
            // written ahead of the body. The closing zero is the handle.
            referencesOut.u8(resource.attributes).u24(static_cast<std::uint32_t>(data.size())).u32(0);
            dataOut.u32(static_cast<std::uint32_t>(resource.data.size())).bytes(resource.data);
        }
    }
    const qsizetype mapOffset = kDataStart + data.size();
    // One type with one resource gives 28 + 10 + 12 = 50.
    const qsizetype nameListOffset = kMapHeaderSize + typeList.size() + references.size();
    const qsizetype mapLength = nameListOffset + names.size();
    if (nameListOffset > kMaxOffset16 || mapOffset + mapLength > std::numeric_limits<std::uint32_t>::max())
        return ResultCodes::kAddResourceFailed;
    QByteArray header;
    ByteWriter(header)
        .u32(kDataStart)
        .u32(static_cast<std::uint32_t>(mapOffset))
        .u32(static_cast<std::uint32_t>(data.size()))
        .u32(static_cast<std::uint32_t>(mapLength));
    QByteArray out;
    out.reserve(mapOffset + mapLength);
    out += header;
    out += m_reserved;
    out += data;
    // The map opens with a copy of the fork header; these 16 bytes and the 12 written next make up
    // kMapHeaderSize.
    out += header;
    ByteWriter(out)
        .u32(0)                            // next map
        .u16(0)                            // file reference
        .u16(m_attributes)
        .u16(kMapHeaderSize)
        .u16(static_cast<std::uint16_t>(nameListOffset))
        .bytes(typeList)
        .bytes(references)
        .bytes(names);
    result = out;
    return 0;
}

bool ResourceForkCodec::Totals::fits() const
{
    // This sum is where the name list starts, a 16-bit field in the map: with a single type, 5458
    // resources give 65534 and still fit, one more does not. The limit on names is strict because
    // offset 0xFFFF stands for no name.
    const qsizetype map = kMapHeaderSize + 2 + types * kTypeEntrySize + resources * kReferenceSize;
    return data <= kMaxDataSize && names < kMaxOffset16 && map <= kMaxOffset16;
}

ResourceForkCodec::Totals ResourceForkCodec::totalsOf(const Resource& resource, int sign)
{
    // A body costs its u32 length as well, a name its length byte: 10 bytes named "Icon" count as
    // 14 and 5. types stays 0, since one resource cannot tell whether its type comes or goes; the
    // callers settle that.
    Totals t;
    t.data = sign * (4 + resource.data.size());
    t.names = resource.hasName ? sign * (1 + resource.name.size()) : 0;
    t.resources = sign;
    return t;
}

const ResourceForkCodec::Group* ResourceForkCodec::groupOf(const QByteArray& type) const
{
    const auto it = m_groupIndex.constFind(type);
    return it == m_groupIndex.cend() ? nullptr : &m_groups[*it];
}

void ResourceForkCodec::append(const Resource& resource)
{
    auto it = m_groupIndex.find(resource.type);
    if (it == m_groupIndex.end()) {
        it = m_groupIndex.insert(resource.type, m_groups.size());
        m_groups.append(Group{resource.type, {}, {}});
        ++m_totals.types;
    }
    // Taken only after a new group may have been appended, as that can move the groups in memory.
    Group& group = m_groups[*it];
    // A damaged fork may list an id twice; the first one answers, as a search from the start would.
    if (!group.indexOfId.contains(resource.id))
        group.indexOfId.insert(resource.id, group.resources.size());
    group.resources.append(resource);
    const Totals added = totalsOf(resource, 1);
    m_totals.data += added.data;
    m_totals.names += added.names;
    m_totals.resources += 1;
    ++m_count;
    m_flatValid = false;
}

QList<QByteArray> ResourceForkCodec::types() const
{
    QList<QByteArray> order;
    order.reserve(m_groups.size());
    for (const Group& group : m_groups)
        order.append(group.type);
    return order;
}

int ResourceForkCodec::count(const QByteArray& type) const
{
    const Group* group = groupOf(type);
    return group ? static_cast<int>(group->resources.size()) : 0;
}

const ResourceForkCodec::Resource* ResourceForkCodec::at(const QByteArray& type, int index) const
{
    const Group* group = groupOf(type);
    if (!group || index < 0 || index >= group->resources.size())
        return nullptr;
    // The pointer leads into the group's list, so callers must not keep it across an edit.
    return &group->resources[index];
}

const ResourceForkCodec::Resource* ResourceForkCodec::byId(const QByteArray& type, std::int16_t id) const
{
    const Group* group = groupOf(type);
    if (!group)
        return nullptr;
    const auto it = group->indexOfId.constFind(id);
    return it == group->indexOfId.cend() ? nullptr : &group->resources[*it];
}

const ResourceForkCodec::Resource* ResourceForkCodec::byName(const QByteArray& type, const QByteArray& name) const
{
    const Group* group = groupOf(type);
    if (!group)
        return nullptr;
    // Names have no index: this walks the group and gives the first exact byte match in map order.
    const auto it = std::find_if(group->resources.cbegin(), group->resources.cend(),
                                 [&](const Resource& r) { return r.hasName && r.name == name; });
    return it == group->resources.cend() ? nullptr : &*it;
}

const QList<ResourceForkCodec::Resource>& ResourceForkCodec::resources() const
{
    // The flat list is rebuilt only on the first call after an edit; that call also overwrites
    // what an earlier returned reference shows.
    if (!m_flatValid) {
        m_flat.clear();
        m_flat.reserve(m_count);
        for (const Group& group : m_groups)
            m_flat.append(group.resources);
        m_flatValid = true;
    }
    return m_flat;
}

int ResourceForkCodec::add(const Resource& resource)
{
    if (resource.type.size() != 4 || resource.name.size() > 255)
        return ResultCodes::kParamErr;
    if (byId(resource.type, resource.id))
        return ResultCodes::kAddResourceFailed;
    // Worked out on a copy, so a refusal leaves the codec as it was. A new type also costs a type
    // entry in the map.
    Totals grown = m_totals;
    const Totals added = totalsOf(resource, 1);
    grown.data += added.data;
    grown.names += added.names;
    grown.resources += 1;
    grown.types += groupOf(resource.type) ? 0 : 1;
    if (!grown.fits())
        return ResultCodes::kAddResourceFailed;
    // Resources of one type stay together, as the map lists them.
    append(resource);
    return 0;
}

int ResourceForkCodec::replace(const Resource& resource)
{
    const auto groupAt = m_groupIndex.constFind(resource.type);
    if (groupAt == m_groupIndex.cend())
        return ResultCodes::kResourceNotFound;
    Group& group = m_groups[*groupAt];
    const auto it = group.indexOfId.constFind(resource.id);
    if (it == group.indexOfId.cend())
        return ResultCodes::kResourceNotFound;
    // Type and id stay the same, so the resource keeps its place and both indexes remain right.
    // Where an id is listed twice, the first one is replaced.
    Resource& old = group.resources[*it];
    const Totals removed = totalsOf(old, -1);
    const Totals added = totalsOf(resource, 1);
    Totals changed = m_totals;
    // The removed part is already negative: going from 10 bytes to 25 adds -14 + 29 = 15.
    changed.data += removed.data + added.data;
    changed.names += removed.names + added.names;
    if (resource.name.size() > 255 || !changed.fits())
        return ResultCodes::kAddResourceFailed;
    old = resource;
    m_totals = changed;
    m_flatValid = false;
    return 0;
}

int ResourceForkCodec::remove(const QByteArray& type, std::int16_t id)
{
    const auto groupAt = m_groupIndex.constFind(type);
    if (groupAt == m_groupIndex.cend())
        return ResultCodes::kResourceNotFound;
    const qsizetype groupIndex = *groupAt;
    Group& group = m_groups[groupIndex];
    if (!group.indexOfId.contains(id))
        return ResultCodes::kResourceNotFound;
    // All resources with this id go, repeats from a damaged fork included; otherwise a later one
    // would start to answer for the id.
    Totals shrunk = m_totals;
    qsizetype removedCount = 0;
    for (const Resource& resource : group.resources) {
        if (resource.id != id)
            continue;
        const Totals removed = totalsOf(resource, -1);
        shrunk.data += removed.data;
        shrunk.names += removed.names;
        shrunk.resources -= 1;
        ++removedCount;
    }
    if (removedCount == group.resources.size())
        shrunk.types -= 1;
    if (!shrunk.fits())
        return ResultCodes::kAddResourceFailed;
    group.resources.removeIf([&](const Resource& r) { return r.id == id; });
    m_totals = shrunk;
    m_count -= removedCount;
    m_flatValid = false;
    if (group.resources.isEmpty()) {
        // The groups behind the removed one move up, so the stored positions are built again from
        // scratch.
        m_groups.removeAt(groupIndex);
        m_groupIndex.clear();
        for (qsizetype i = 0; i < m_groups.size(); ++i)
            m_groupIndex.insert(m_groups[i].type, i);
        return 0;
    }
    // Positions behind a removed resource have shifted. As in append, the first resource with an
    // id keeps the entry.
    group.indexOfId.clear();
    for (qsizetype i = 0; i < group.resources.size(); ++i) {
        if (!group.indexOfId.contains(group.resources[i].id))
            group.indexOfId.insert(group.resources[i].id, i);
    }
    return 0;
}

bool operator==(const ResourceForkCodec& a, const ResourceForkCodec& b)
{
    // Order counts: the same resources in another order compare unequal. Totals and indexes follow
    // from the resources and need no comparison.
    return a.m_reserved == b.m_reserved && a.m_attributes == b.m_attributes && a.resources() == b.resources();
}
