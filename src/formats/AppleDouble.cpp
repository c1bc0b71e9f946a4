#include "formats/AppleDouble.h"

#include "formats/ResultCodes.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kMagic = 0x00051607;
constexpr std::uint32_t kVersion1 = 0x00010000;
constexpr std::uint32_t kVersion2 = 0x00020000;
constexpr std::uint32_t kAttrMagic = 0x41545452;      // "ATTR"
constexpr char kFiller[] = "Mac OS X        ";
constexpr int kHeaderSize = 26;
constexpr int kEntrySize = 12;
constexpr int kAttrHeaderOffset = AppleDouble::kFinderInfoSize + 2;   // after the Finder info and the pad
constexpr int kAttrHeaderSize = 36;
constexpr int kAttrEntryFixedSize = 11;
// Limits from the systems that write these files: more is damage, not data.
constexpr int kMaxEntries = 64;
constexpr int kMaxAttributes = 1024;
constexpr int kMaxNameLength = 128;                   // with the NUL

std::uint32_t readU32(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

std::uint16_t readU16(const QByteArray& bytes, qsizetype at)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.constData()) + at;
    return static_cast<std::uint16_t>((p[0] << 8) | p[1]);
}

void appendU32(QByteArray& out, std::uint32_t value)
{
    const char bytes[4] = {char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
    out.append(bytes, 4);
}

void appendU16(QByteArray& out, std::uint16_t value)
{
    const char bytes[2] = {char(value >> 8), char(value)};
    out.append(bytes, 2);
}

void putU32(QByteArray& out, qsizetype at, std::uint32_t value)
{
    out[at] = char(value >> 24);
    out[at + 1] = char(value >> 16);
    out[at + 2] = char(value >> 8);
    out[at + 3] = char(value);
}

qsizetype attributeEntrySize(qsizetype nameLengthWithNul)
{
    return (kAttrEntryFixedSize + nameLengthWithNul + 3) & ~qsizetype(3);
}

}

int AppleDouble::decode(const QByteArray& bytes, AppleDouble& result)
{
    // Filled aside, so damage leaves the caller's value empty rather than half read.
    result = AppleDouble();
    AppleDouble out;
    const qsizetype size = bytes.size();
    if (size < kHeaderSize || readU32(bytes, 0) != kMagic)
        return ResultCodes::kDamagedFork;
    const std::uint32_t version = readU32(bytes, 4);
    if (version != kVersion1 && version != kVersion2)
        return ResultCodes::kDamagedFork;
    const int count = readU16(bytes, 24);
    if (count > kMaxEntries || count * kEntrySize > size - kHeaderSize)
        return ResultCodes::kDamagedFork;
    bool haveFinderInfo = false;
    bool haveResourceFork = false;
    for (int i = 0; i < count; ++i) {
        const qsizetype at = kHeaderSize + qsizetype(i) * kEntrySize;
        const std::uint32_t id = readU32(bytes, at);
        const std::uint32_t offset = readU32(bytes, at + 4);
        const std::uint32_t length = readU32(bytes, at + 8);
        if (id == 0 || offset > size || length > size - offset)
            return ResultCodes::kDamagedFork;
        if (id == kFinderInfoEntry || id == kResourceForkEntry) {
            // A second Finder info or fork is ignored, as the Mac ignores it.
            if ((id == kFinderInfoEntry && haveFinderInfo) || (id == kResourceForkEntry && haveResourceFork))
                continue;
        }
        if (id == kFinderInfoEntry) {
            haveFinderInfo = true;
            out.setFinderInfo(bytes.mid(offset, std::min<std::uint32_t>(length, kFinderInfoSize)));
            if (length > kFinderInfoSize) {
                if (const int error = decodeAttributes(bytes, offset, length, out); error != 0)
                    return error;
            }
        } else if (id == kResourceForkEntry) {
            haveResourceFork = true;
            out.m_resourceFork = bytes.mid(offset, length);
        } else {
            out.m_otherEntries.append(Entry{id, bytes.mid(offset, length)});
        }
    }
    result = out;
    return 0;
}

// The ATTR block inside entry 9; without the magic the bytes are kept as they are.
int AppleDouble::decodeAttributes(const QByteArray& file, std::uint32_t entryOffset, std::uint32_t entryLength,
                                  AppleDouble& out)
{
    const qsizetype size = file.size();
    const qsizetype header = qsizetype(entryOffset) + kAttrHeaderOffset;
    if (entryLength < kAttrHeaderOffset + kAttrHeaderSize || readU32(file, header) != kAttrMagic) {
        out.m_finderInfoTail = file.mid(qsizetype(entryOffset) + kFinderInfoSize, entryLength - kFinderInfoSize);
        return 0;
    }
    const int count = readU16(file, header + 34);
    if (count > kMaxAttributes)
        return ResultCodes::kDamagedFork;
    qsizetype at = header + kAttrHeaderSize;
    for (int i = 0; i < count; ++i) {
        if (kAttrEntryFixedSize > size - at)
            return ResultCodes::kDamagedFork;
        const std::uint32_t offset = readU32(file, at);
        const std::uint32_t length = readU32(file, at + 4);
        const std::uint16_t flags = readU16(file, at + 8);
        const int nameLength = static_cast<unsigned char>(file[at + 10]);
        if (nameLength < 2 || nameLength > kMaxNameLength || nameLength > size - at - kAttrEntryFixedSize)
            return ResultCodes::kDamagedFork;
        const QByteArray name = file.mid(at + kAttrEntryFixedSize, nameLength);
        if (name.back() != '\0' || name.left(nameLength - 1).contains('\0'))
            return ResultCodes::kDamagedFork;
        if (offset > size || length > size - offset)
            return ResultCodes::kDamagedFork;
        out.m_attributes.append(Attribute{name.left(nameLength - 1), file.mid(offset, length), flags});
        at += attributeEntrySize(nameLength);
    }
    return 0;
}

QByteArray AppleDouble::encode() const
{
    const qsizetype entryCount = 2 + m_otherEntries.size();
    const qsizetype finderInfoOffset = kHeaderSize + entryCount * kEntrySize;

    // Entry 9: the Finder info, then the ATTR block the Mac copies its attributes from.
    QByteArray finderEntry = finderInfo();
    if (m_attributes.isEmpty() && !m_finderInfoTail.isEmpty()) {
        finderEntry += m_finderInfoTail;
    } else {
        QList<Attribute> sorted = m_attributes;
        std::sort(sorted.begin(), sorted.end(), [](const Attribute& a, const Attribute& b) { return a.name < b.name; });
        finderEntry += QByteArray(2, '\0');
        const qsizetype headerAt = finderEntry.size();
        finderEntry += QByteArray(kAttrHeaderSize, '\0');
        qsizetype entriesSize = 0;
        for (const Attribute& attribute : sorted)
            entriesSize += attributeEntrySize(attribute.name.size() + 1);
        const qsizetype dataStart = finderInfoOffset + headerAt + kAttrHeaderSize + entriesSize;
        qsizetype dataLength = 0;
        for (const Attribute& attribute : sorted) {
            const qsizetype entryAt = finderEntry.size();
            appendU32(finderEntry, static_cast<std::uint32_t>(dataStart + dataLength));
            appendU32(finderEntry, static_cast<std::uint32_t>(attribute.value.size()));
            appendU16(finderEntry, attribute.flags);
            finderEntry += char(attribute.name.size() + 1);
            finderEntry += attribute.name;
            finderEntry += '\0';
            finderEntry += QByteArray(attributeEntrySize(attribute.name.size() + 1) - (finderEntry.size() - entryAt), '\0');
            dataLength += attribute.value.size();
        }
        for (const Attribute& attribute : sorted)
            finderEntry += attribute.value;
        putU32(finderEntry, headerAt, kAttrMagic);
        putU32(finderEntry, headerAt + 8, static_cast<std::uint32_t>(dataStart + dataLength));   // total size
        putU32(finderEntry, headerAt + 12, static_cast<std::uint32_t>(dataStart));
        putU32(finderEntry, headerAt + 16, static_cast<std::uint32_t>(dataLength));
        finderEntry[headerAt + 34] = char(sorted.size() >> 8);
        finderEntry[headerAt + 35] = char(sorted.size());
    }

    QByteArray out;
    appendU32(out, kMagic);
    appendU32(out, kVersion2);
    out.append(kFiller, 16);
    appendU16(out, static_cast<std::uint16_t>(entryCount));
    qsizetype offset = finderInfoOffset;
    const auto addEntry = [&](std::uint32_t id, qsizetype length) {
        appendU32(out, id);
        appendU32(out, static_cast<std::uint32_t>(offset));
        appendU32(out, static_cast<std::uint32_t>(length));
        offset += length;
    };
    addEntry(kFinderInfoEntry, finderEntry.size());
    for (const Entry& entry : m_otherEntries)
        addEntry(entry.id, entry.bytes.size());
    addEntry(kResourceForkEntry, m_resourceFork.size());
    out += finderEntry;
    for (const Entry& entry : m_otherEntries)
        out += entry.bytes;
    out += m_resourceFork;
    return out;
}

bool AppleDouble::isEmpty() const
{
    return finderInfo() == QByteArray(kFinderInfoSize, '\0') && m_finderInfoTail.isEmpty()
        && m_attributes.isEmpty() && m_resourceFork.isEmpty() && m_otherEntries.isEmpty();
}

QByteArray AppleDouble::finderInfo() const
{
    return m_finderInfo.leftJustified(kFinderInfoSize, '\0', true);
}

void AppleDouble::setFinderInfo(const QByteArray& info)
{
    m_finderInfo = info.leftJustified(kFinderInfoSize, '\0', true);
}

const AppleDouble::Attribute* AppleDouble::attribute(const QByteArray& name) const
{
    const auto it = std::find_if(m_attributes.cbegin(), m_attributes.cend(),
                                 [&](const Attribute& a) { return a.name == name; });
    return it == m_attributes.cend() ? nullptr : &*it;
}

bool AppleDouble::setAttribute(const QByteArray& name, const QByteArray& value)
{
    if (name.isEmpty() || name.size() >= kMaxNameLength || name.contains('\0'))
        return false;
    for (Attribute& attribute : m_attributes) {
        if (attribute.name == name) {
            attribute.value = value;
            return true;
        }
    }
    m_attributes.append(Attribute{name, value, 0});
    return true;
}

void AppleDouble::addOtherEntry(const Entry& entry)
{
    if (entry.id != 0 && entry.id != kFinderInfoEntry && entry.id != kResourceForkEntry)
        m_otherEntries.append(entry);
}

void AppleDouble::removeAttribute(const QByteArray& name)
{
    m_attributes.removeIf([&](const Attribute& a) { return a.name == name; });
}
