#include "formats/ResourceForkCodec.h"

#include "formats/ResultCodes.h"

#include <algorithm>

namespace {

constexpr qsizetype kHeaderSize = 16;
constexpr qsizetype kDataStart = 256;
constexpr qsizetype kMapHeaderSize = 28;          // up to the type list
constexpr qsizetype kTypeEntrySize = 8;
constexpr qsizetype kReferenceSize = 12;
constexpr std::uint16_t kNoName = 0xFFFF;
constexpr qsizetype kMaxDataSize = 0xFFFFFF;      // data offsets are 24 bits
constexpr qsizetype kMaxOffset16 = 0xFFFF;

std::uint32_t readU32(const QByteArray& b, qsizetype at)
{
    return (std::uint32_t(std::uint8_t(b[at])) << 24) | (std::uint32_t(std::uint8_t(b[at + 1])) << 16)
        | (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint8_t(b[at + 3]);
}

std::uint32_t readU24(const QByteArray& b, qsizetype at)
{
    return (std::uint32_t(std::uint8_t(b[at])) << 16) | (std::uint32_t(std::uint8_t(b[at + 1])) << 8)
        | std::uint8_t(b[at + 2]);
}

std::uint16_t readU16(const QByteArray& b, qsizetype at)
{
    return static_cast<std::uint16_t>((std::uint8_t(b[at]) << 8) | std::uint8_t(b[at + 1]));
}

void appendU32(QByteArray& out, std::uint32_t v)
{
    out += char(v >> 24);
    out += char(v >> 16);
    out += char(v >> 8);
    out += char(v);
}

void appendU16(QByteArray& out, std::uint16_t v)
{
    out += char(v >> 8);
    out += char(v);
}

}

int ResourceForkCodec::decode(const QByteArray& bytes, ResourceForkCodec& result)
{
    result = ResourceForkCodec();
    if (bytes.isEmpty())
        return 0;
    const qsizetype size = bytes.size();
    if (size < kHeaderSize)
        return ResultCodes::kDamagedFork;
    const std::uint32_t dataOffset = readU32(bytes, 0);
    const std::uint32_t mapOffset = readU32(bytes, 4);
    const std::uint32_t dataLength = readU32(bytes, 8);
    const std::uint32_t mapLength = readU32(bytes, 12);
    if (dataOffset > size || dataLength > size - dataOffset || mapOffset > size || mapLength > size - mapOffset)
        return ResultCodes::kDamagedFork;
    if (mapLength < kMapHeaderSize + 2)
        return ResultCodes::kBadResourceMap;
    const QByteArray map = bytes.mid(mapOffset, mapLength);
    const QByteArray data = bytes.mid(dataOffset, dataLength);

    ResourceForkCodec out;
    out.m_reserved = bytes.mid(kHeaderSize, std::min<qsizetype>(dataOffset, kDataStart) - kHeaderSize)
                         .leftJustified(kDataStart - kHeaderSize, '\0', true);
    out.m_attributes = readU16(map, 22);
    const qsizetype typeList = readU16(map, 24);
    const qsizetype nameList = readU16(map, 26);
    if (typeList > mapLength - 2 || nameList > mapLength)
        return ResultCodes::kBadResourceMap;
    // The count is stored less one, so an empty fork says 0xFFFF.
    const int typeCount = (readU16(map, typeList) + 1) & 0xFFFF;
    if (typeCount * kTypeEntrySize > mapLength - typeList - 2)
        return ResultCodes::kBadResourceMap;
    for (int t = 0; t < typeCount; ++t) {
        const qsizetype entry = typeList + 2 + t * kTypeEntrySize;
        const QByteArray type = map.mid(entry, 4);
        const int count = readU16(map, entry + 4) + 1;
        const qsizetype references = typeList + readU16(map, entry + 6);
        if (references > mapLength || count * kReferenceSize > mapLength - references)
            return ResultCodes::kBadResourceMap;
        for (int r = 0; r < count; ++r) {
            const qsizetype ref = references + r * kReferenceSize;
            Resource resource;
            resource.type = type;
            resource.id = static_cast<std::int16_t>(readU16(map, ref));
            const std::uint16_t nameOffset = readU16(map, ref + 2);
            resource.attributes = static_cast<std::uint8_t>(map[ref + 4]);
            const std::uint32_t at = readU24(map, ref + 5);
            if (at > dataLength || 4 > dataLength - at)
                return ResultCodes::kDamagedFork;
            const std::uint32_t length = readU32(data, at);
            if (length > dataLength - at - 4)
                return ResultCodes::kDamagedFork;
            resource.data = data.mid(at + 4, length);
            if (nameOffset != kNoName) {
                const qsizetype name = nameList + nameOffset;
                if (name >= mapLength || std::uint8_t(map[name]) > mapLength - name - 1)
                    return ResultCodes::kBadResourceMap;
                resource.name = map.mid(name + 1, std::uint8_t(map[name]));
                resource.hasName = true;
            }
            out.m_resources.append(resource);
        }
    }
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
    appendU16(typeList, static_cast<std::uint16_t>(order.size() - 1));
    const qsizetype referencesStart = 2 + order.size() * kTypeEntrySize;
    for (const QByteArray& type : order) {
        typeList += type;
        appendU16(typeList, static_cast<std::uint16_t>(count(type) - 1));
        appendU16(typeList, static_cast<std::uint16_t>(referencesStart + references.size()));
        for (const Resource& resource : m_resources) {
            if (resource.type != type)
                continue;
            appendU16(references, static_cast<std::uint16_t>(resource.id));
            if (resource.hasName) {
                appendU16(references, static_cast<std::uint16_t>(names.size()));
                names += char(resource.name.size());
                names += resource.name;
            } else {
                appendU16(references, kNoName);
            }
            references += char(resource.attributes);
            const auto at = static_cast<std::uint32_t>(data.size());
            references += char(at >> 16);
            references += char(at >> 8);
            references += char(at);
            appendU32(references, 0);
            appendU32(data, static_cast<std::uint32_t>(resource.data.size()));
            data += resource.data;
        }
    }
    const qsizetype mapOffset = kDataStart + data.size();
    const qsizetype nameListOffset = kMapHeaderSize + typeList.size() + references.size();
    const qsizetype mapLength = nameListOffset + names.size();
    QByteArray header;
    appendU32(header, kDataStart);
    appendU32(header, static_cast<std::uint32_t>(mapOffset));
    appendU32(header, static_cast<std::uint32_t>(data.size()));
    appendU32(header, static_cast<std::uint32_t>(mapLength));
    QByteArray out = header + m_reserved + data + header;
    appendU32(out, 0);                     // next map
    appendU16(out, 0);                     // file reference
    appendU16(out, m_attributes);
    appendU16(out, kMapHeaderSize);
    appendU16(out, static_cast<std::uint16_t>(nameListOffset));
    out += typeList + references + names;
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
