#include "formats/ResourceForkCodec.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/ResultCodes.h"

#include <algorithm>

namespace {

constexpr qsizetype kForkHeaderSize = 16;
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
    if (dataOffset > size || dataLength > size - dataOffset || mapOffset > size || mapLength > size - mapOffset)
        return ResultCodes::kDamagedFork;
    // Neither the data nor the map may lie in the header that locates them.
    if (mapOffset < kForkHeaderSize || (dataLength > 0 && dataOffset < kForkHeaderSize))
        return ResultCodes::kDamagedFork;
    if (mapLength < kMapHeaderSize + 2)
        return ResultCodes::kBadResourceMap;
    const QByteArrayView map = QByteArrayView(bytes).sliced(mapOffset, mapLength);
    const QByteArrayView data = QByteArrayView(bytes).sliced(dataOffset, dataLength);

    ResourceForkCodec out;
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
        const int count = in.u16() + 1;
        const qsizetype references = typeList + in.u16();
        // A reference list inside the type list would read type entries as references.
        if (references < typeListEnd || references > mapLength || count * kReferenceSize > mapLength - references)
            return ResultCodes::kBadResourceMap;
        for (int r = 0; r < count; ++r) {
            in.seek(references + r * kReferenceSize);
            Resource resource;
            resource.type = type;
            resource.id = in.i16();
            const std::uint16_t nameOffset = in.u16();
            resource.attributes = in.u8();
            const std::uint32_t at = in.u24();
            ByteReader body(data);
            const std::uint32_t length = body.seek(at).u32();
            if (!body.ok())
                return ResultCodes::kDamagedFork;
            resource.data = body.bytes(length);
            if (!body.ok())
                return ResultCodes::kDamagedFork;
            if (nameOffset != kNoName) {
                const qsizetype name = nameList + nameOffset;
                ByteReader names(map);
                resource.name = names.seek(name).pascalString();
                if (name >= mapLength || !names.ok())
                    return ResultCodes::kBadResourceMap;
                resource.hasName = true;
            }
            out.m_resources.append(resource);
        }
    }
    if (!in.ok())
        return ResultCodes::kBadResourceMap;
    result = out;
    return 0;
}

QByteArray ResourceForkCodec::encode() const
{
    if (m_resources.isEmpty())
        return {};
    const QList<QByteArray> order = types();
    QByteArray data;
    QByteArray names;
    QByteArray typeList;
    QByteArray references;
    ByteWriter dataOut(data);
    ByteWriter namesOut(names);
    ByteWriter typesOut(typeList);
    ByteWriter referencesOut(references);
    typesOut.u16(static_cast<std::uint16_t>(order.size() - 1));
    const qsizetype referencesStart = 2 + order.size() * kTypeEntrySize;
    for (const QByteArray& type : order) {
        typesOut.bytes(type)
            .u16(static_cast<std::uint16_t>(count(type) - 1))
            .u16(static_cast<std::uint16_t>(referencesStart + references.size()));
        for (const Resource& resource : m_resources) {
            if (resource.type != type)
                continue;
            referencesOut.i16(resource.id);
            if (resource.hasName) {
                referencesOut.u16(static_cast<std::uint16_t>(names.size()));
                namesOut.pascalString(resource.name);
            } else {
                referencesOut.u16(kNoName);
            }
            referencesOut.u8(resource.attributes).u24(static_cast<std::uint32_t>(data.size())).u32(0);
            dataOut.u32(static_cast<std::uint32_t>(resource.data.size())).bytes(resource.data);
        }
    }
    const qsizetype mapOffset = kDataStart + data.size();
    const qsizetype nameListOffset = kMapHeaderSize + typeList.size() + references.size();
    const qsizetype mapLength = nameListOffset + names.size();
    QByteArray header;
    ByteWriter(header)
        .u32(kDataStart)
        .u32(static_cast<std::uint32_t>(mapOffset))
        .u32(static_cast<std::uint32_t>(data.size()))
        .u32(static_cast<std::uint32_t>(mapLength));
    QByteArray out = header + m_reserved + data + header;
    ByteWriter(out)
        .u32(0)                            // next map
        .u16(0)                            // file reference
        .u16(m_attributes)
        .u16(kMapHeaderSize)
        .u16(static_cast<std::uint16_t>(nameListOffset))
        .bytes(typeList)
        .bytes(references)
        .bytes(names);
    return out;
}

QList<QByteArray> ResourceForkCodec::types() const
{
    QList<QByteArray> order;
    for (const Resource& resource : m_resources) {
        if (!order.contains(resource.type))
            order.append(resource.type);
    }
    return order;
}

int ResourceForkCodec::count(const QByteArray& type) const
{
    return static_cast<int>(std::count_if(m_resources.cbegin(), m_resources.cend(),
                                          [&](const Resource& r) { return r.type == type; }));
}

const ResourceForkCodec::Resource* ResourceForkCodec::at(const QByteArray& type, int index) const
{
    for (const Resource& resource : m_resources) {
        if (resource.type == type && index-- == 0)
            return &resource;
    }
    return nullptr;
}

const ResourceForkCodec::Resource* ResourceForkCodec::byId(const QByteArray& type, std::int16_t id) const
{
    const auto it = std::find_if(m_resources.cbegin(), m_resources.cend(),
                                 [&](const Resource& r) { return r.type == type && r.id == id; });
    return it == m_resources.cend() ? nullptr : &*it;
}

const ResourceForkCodec::Resource* ResourceForkCodec::byName(const QByteArray& type, const QByteArray& name) const
{
    const auto it = std::find_if(m_resources.cbegin(), m_resources.cend(), [&](const Resource& r) {
        return r.type == type && r.hasName && r.name == name;
    });
    return it == m_resources.cend() ? nullptr : &*it;
}

bool ResourceForkCodec::fits(const QList<Resource>& resources) const
{
    qsizetype data = 0;
    qsizetype names = 0;
    QList<QByteArray> order;
    for (const Resource& resource : resources) {
        data += 4 + resource.data.size();
        if (resource.hasName)
            names += 1 + resource.name.size();
        if (!order.contains(resource.type))
            order.append(resource.type);
    }
    const qsizetype typeArea = 2 + order.size() * kTypeEntrySize + resources.size() * kReferenceSize;
    return data <= kMaxDataSize && names < kMaxOffset16 && kMapHeaderSize + typeArea <= kMaxOffset16
        && order.size() <= 0x10000;
}

int ResourceForkCodec::add(const Resource& resource)
{
    if (resource.type.size() != 4 || resource.name.size() > 255)
        return ResultCodes::kParamErr;
    if (byId(resource.type, resource.id))
        return ResultCodes::kAddResourceFailed;
    QList<Resource> grown = m_resources;
    // Resources of one type stay together, as the map lists them.
    const auto last = std::find_if(grown.crbegin(), grown.crend(), [&](const Resource& r) { return r.type == resource.type; });
    grown.insert(last == grown.crend() ? grown.size() : std::distance(last, grown.crend()), resource);
    if (!fits(grown))
        return ResultCodes::kAddResourceFailed;
    m_resources = grown;
    return 0;
}

int ResourceForkCodec::replace(const Resource& resource)
{
    for (qsizetype i = 0; i < m_resources.size(); ++i) {
        if (m_resources[i].type == resource.type && m_resources[i].id == resource.id) {
            QList<Resource> changed = m_resources;
            changed[i] = resource;
            if (resource.name.size() > 255 || !fits(changed))
                return ResultCodes::kAddResourceFailed;
            m_resources = changed;
            return 0;
        }
    }
    return ResultCodes::kResourceNotFound;
}

int ResourceForkCodec::remove(const QByteArray& type, std::int16_t id)
{
    const qsizetype removed = m_resources.removeIf([&](const Resource& r) { return r.type == type && r.id == id; });
    return removed > 0 ? 0 : ResultCodes::kResourceNotFound;
}
