/*
 * Turns the bytes of an AppleDouble sidecar into a value and back. decode and the two fork queries
 * all start in readTable, which checks the header and bounds each entry, so the code after it can
 * slice by offset and length without testing again. decode then shares the entries out by id and
 * hands what follows the Finder info to decodeAttributes. encode goes the other way and builds
 * entry 9 first, because its size fixes where the later entries start. The remaining methods
 * search and edit the lists that these two fill and write.
 */
#include "formats/AppleDouble.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/ResultCodes.h"

#include <algorithm>

namespace {

constexpr std::uint32_t kMagic = 0x00051607;
constexpr std::uint32_t kVersion1 = 0x00010000;
constexpr std::uint32_t kVersion2 = 0x00020000;
constexpr std::uint32_t kAttrMagic = 0x41545452;      // "ATTR"
// The literal's own NUL makes this array 17 chars; kFillerSize leaves it out. readTable skips
// these bytes without comparing them.
constexpr char kFiller[] = "Mac OS X        ";
constexpr int kFillerSize = 16;
constexpr int kHeaderSize = 26;
constexpr int kEntrySize = 12;
constexpr int kAttrHeaderOffset = AppleDouble::kFinderInfoSize + 2;   // after the Finder info and the pad
constexpr int kAttrHeaderSize = 36;
constexpr int kAttrCountAt = 34;                      // in the ATTR header
// Offset u32, length u32, flags u16 and name length u8: 4 + 4 + 2 + 1, with the name right behind.
constexpr int kAttrEntryFixedSize = 11;
// Limits from the systems that write these files: more is damage, not data.
constexpr int kMaxEntries = 64;
constexpr int kMaxAttributes = 1024;
constexpr int kMaxNameLength = 128;                   // with the NUL

// Rounds an attribute entry up to a multiple of 4. The name "ab" counts 3 with its NUL: 11 + 3 + 3
// = 17, and clearing the low two bits gives 16. decodeAttributes steps by this size and encode
// pads to it, so a change here moves both.
qsizetype attributeEntrySize(qsizetype nameLengthWithNul)
{
    return (kAttrEntryFixedSize + nameLengthWithNul + 3) & ~qsizetype(3);
}

}

// The header and the entry table, each entry checked against the file's size; the entries'
// data is not looked at, so both readers judge a table alike.
int AppleDouble::readTable(QByteArrayView head, qint64 fileSize, std::vector<TableEntry>& table)
{
    // After a damage return the table may still hold the entries read so far; callers use it only
    // when the result is 0.
    table.clear();
    ByteReader in(head);
    const std::uint32_t magic = in.u32();
    const std::uint32_t version = in.u32();
    in.skip(kFillerSize);
    const int count = in.u16();
    // The reader's failure is sticky, so one ok() covers all the reads above.
    if (!in.ok() || magic != kMagic || (version != kVersion1 && version != kVersion2))
        return ResultCodes::kDamagedFork;
    // A full table of 64 entries ends at byte 26 + 64 * 12 = 794, which is kLongestHeader. Raising
    // kMaxEntries alone would make a head of that length look damaged here.
    if (count > kMaxEntries || !in.has(qsizetype(count) * kEntrySize))
        return ResultCodes::kDamagedFork;
    // Entry data lies after the entry table: an entry that points into the header points into itself.
    const qint64 dataStart = kHeaderSize + qint64(count) * kEntrySize;
    table.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        TableEntry entry;
        entry.id = in.u32();
        entry.offset = in.u32();
        entry.length = in.u32();
        // The offset is tested first so that fileSize - offset cannot go negative. In a file of
        // 200 bytes, offset 150 passes with length 50 and fails with 51. An entry of length 0 may
        // have an offset inside the header, since it has no bytes there.
        if (entry.id == 0 || entry.offset > fileSize || entry.length > fileSize - entry.offset
            || (entry.length > 0 && entry.offset < dataStart))
            return ResultCodes::kDamagedFork;
        table.push_back(entry);
    }
    return 0;
}

int AppleDouble::resourceForkLength(QByteArrayView head, qint64 fileSize, std::uint32_t& length)
{
    std::uint32_t offset = 0;
    return resourceForkRange(head, fileSize, offset, length);
}

int AppleDouble::resourceForkRange(QByteArrayView head, qint64 fileSize, std::uint32_t& offset, std::uint32_t& length)
{
    // Cleared before anything can fail: a damaged sidecar and one without a fork both leave 0 and
    // 0, and only the return code tells them apart.
    offset = 0;
    length = 0;
    std::vector<TableEntry> table;
    // Entries are bounded by fileSize, not by the length of head, so head may stop right after the
    // table.
    if (const int damage = readTable(head, fileSize, table); damage != 0)
        return damage;
    // The first fork counts, as decode keeps it.
    const auto fork = std::find_if(table.cbegin(), table.cend(),
                                   [](const TableEntry& entry) { return entry.id == kResourceForkEntry; });
    if (fork != table.cend()) {
        offset = fork->offset;
        length = fork->length;
    }
    return 0;
}

int AppleDouble::decode(const QByteArray& bytes, AppleDouble& result)
{
    // Filled aside, so damage leaves the caller's value empty rather than half read.
    result = AppleDouble();
    AppleDouble out;
    std::vector<TableEntry> table;
    if (const int damage = readTable(bytes, bytes.size(), table); damage != 0)
        return damage;
    // Flags rather than a look at the stored bytes, because a first entry of length 0 also counts
    // and makes a later one ignored.
    bool haveFinderInfo = false;
    bool haveResourceFork = false;
    for (const auto& [id, offset, length] : table) {
        if (id == kFinderInfoEntry || id == kResourceForkEntry) {
            // A second Finder info or fork is ignored, as the Mac ignores it.
            if ((id == kFinderInfoEntry && haveFinderInfo) || (id == kResourceForkEntry && haveResourceFork))
                continue;
        }
        if (id == kFinderInfoEntry) {
            haveFinderInfo = true;
            // The cut leaves bytes past the 32nd to decodeAttributes; a shorter entry is
            // zero-padded by setFinderInfo.
            out.setFinderInfo(bytes.mid(offset, std::min<std::uint32_t>(length, kFinderInfoSize)));
            if (length > kFinderInfoSize) {
                if (const int error = decodeAttributes(bytes, offset, length, out); error != 0)
                    return error;
            }
        } else if (id == kResourceForkEntry) {
            haveResourceFork = true;
            out.m_resourceFork = bytes.mid(offset, length);
        } else {
            // Repeated ids are all kept, in table order. Id 0 cannot arrive here, as readTable
            // refuses it.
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
    ByteReader in(file);
    // An ATTR block needs 34 + 36 = 70 bytes of entry; the magic is looked for only when they are
    // there. The tail starts at byte 32 and so includes the pad, which is why encode writes it
    // back without adding one.
    if (entryLength < kAttrHeaderOffset + kAttrHeaderSize || in.seek(header).u32() != kAttrMagic) {
        out.m_finderInfoTail = file.mid(qsizetype(entryOffset) + kFinderInfoSize, entryLength - kFinderInfoSize);
        return 0;
    }
    const int count = in.seek(header + kAttrCountAt).u16();
    if (!in.ok() || count > kMaxAttributes)
        return ResultCodes::kDamagedFork;
    in.seek(header + kAttrHeaderSize);
    for (int i = 0; i < count; ++i) {
        const qsizetype at = in.position();
        if (!in.has(kAttrEntryFixedSize))
            return ResultCodes::kDamagedFork;
        const std::uint32_t offset = in.u32();
        const std::uint32_t length = in.u32();
        const std::uint16_t flags = in.u16();
        const int nameLength = in.u8();
        // The length includes the NUL: 2 is a name of one byte, 128 a name of 127.
        if (nameLength < 2 || nameLength > kMaxNameLength || !in.has(nameLength))
            return ResultCodes::kDamagedFork;
        const QByteArray name = in.bytes(nameLength);
        if (name.back() != '\0' || name.left(nameLength - 1).contains('\0'))
            return ResultCodes::kDamagedFork;
        // Value offsets count from the start of the file, not of entry 9, so they index file
        // directly.
        if (offset > size || length > size - offset)
            return ResultCodes::kDamagedFork;
        out.m_attributes.append(Attribute{name.left(nameLength - 1), file.mid(offset, length), flags});
        // The padding of the last entry may run past the end: only a further entry would be cut.
        const qsizetype next = at + attributeEntrySize(nameLength);
        if (next > size)
            in.fail();
        else
            in.seek(next);
    }
    return 0;
}

QByteArray AppleDouble::encode() const
{
    const qsizetype entryCount = 2 + m_otherEntries.size();
    // The file offset where entry 9 begins: 26 + 2 * 12 = 50 when there are no other entries.
    const qsizetype finderInfoOffset = kHeaderSize + entryCount * kEntrySize;

    // Entry 9: the Finder info, then the ATTR block the Mac copies its attributes from.
    QByteArray finderEntry = finderInfo();
    ByteWriter entry(finderEntry);
    // The tail is written only while there are no attributes; once there is one, the ATTR block
    // takes its place. With neither, an ATTR header with count 0 is written.
    if (m_attributes.isEmpty() && !m_finderInfoTail.isEmpty()) {
        entry.bytes(m_finderInfoTail);
    } else {
        // A sorted copy leaves the member's order alone. The loops below must all walk this copy,
        // since the offsets assume that values follow in the same order as their entries.
        QList<Attribute> sorted = m_attributes;
        std::sort(sorted.begin(), sorted.end(), [](const Attribute& a, const Attribute& b) { return a.name < b.name; });
        entry.zeros(2);
        const qsizetype headerAt = entry.size();
        entry.zeros(kAttrHeaderSize);
        qsizetype entriesSize = 0;
        for (const Attribute& attribute : sorted)
            entriesSize += attributeEntrySize(attribute.name.size() + 1);
        // A file offset, though the writer's positions count from the start of entry 9. With the
        // single attribute "ab" and no other entries: 50 + 34 + 36 + 16 = 136.
        const qsizetype dataStart = finderInfoOffset + headerAt + kAttrHeaderSize + entriesSize;
        qsizetype dataLength = 0;
        for (const Attribute& attribute : sorted) {
            const qsizetype entryAt = entry.size();
            const qsizetype nameLength = attribute.name.size() + 1;
            entry.u32(static_cast<std::uint32_t>(dataStart + dataLength))
                .u32(static_cast<std::uint32_t>(attribute.value.size()))
                .u16(attribute.flags)
                .u8(static_cast<std::uint8_t>(nameLength))
                .bytes(attribute.name)
                .u8(0);
            // Fills up to the rounded size: "ab" has taken 14 bytes, so 2 zeros follow.
            entry.zeros(attributeEntrySize(nameLength) - (entry.size() - entryAt));
            dataLength += attribute.value.size();
        }
        for (const Attribute& attribute : sorted)
            entry.bytes(attribute.value);
        // The header was reserved as zeros because these values depend on the entries; fields not
        // patched stay zero. Patch positions count from the start of entry 9, while the offsets
        // stored are file offsets.
        entry.patchU32(headerAt, kAttrMagic);
        entry.patchU32(headerAt + 8, static_cast<std::uint32_t>(dataStart + dataLength));   // total size
        entry.patchU32(headerAt + 12, static_cast<std::uint32_t>(dataStart));
        entry.patchU32(headerAt + 16, static_cast<std::uint32_t>(dataLength));
        entry.patchU16(headerAt + kAttrCountAt, static_cast<std::uint16_t>(sorted.size()));
    }

    QByteArray out;
    ByteWriter header(out);
    header.u32(kMagic).u32(kVersion2).bytes(QByteArrayView(kFiller, kFillerSize)).u16(static_cast<std::uint16_t>(entryCount));
    qsizetype offset = finderInfoOffset;
    // Each call places its entry where the previous one ended, so the calls must come in the order
    // in which the data is appended below.
    const auto addEntry = [&](std::uint32_t id, qsizetype length) {
        header.u32(id).u32(static_cast<std::uint32_t>(offset)).u32(static_cast<std::uint32_t>(length));
        offset += length;
    };
    addEntry(kFinderInfoEntry, finderEntry.size());
    for (const Entry& other : m_otherEntries)
        addEntry(other.id, other.bytes.size());
    // The fork gets a table entry even when it is empty, which is why entryCount starts at 2.
    addEntry(kResourceForkEntry, m_resourceFork.size());
    out += finderEntry;
    for (const Entry& other : m_otherEntries)
        out += other.bytes;
    out += m_resourceFork;
    return out;
}

bool AppleDouble::isEmpty() const
{
    // An other entry counts even when it has no bytes.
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
    // The pointer leads into m_attributes, so a later change to the list may invalidate it. If a
    // decoded file repeats a name, the first one is found.
    const auto it = std::find_if(m_attributes.cbegin(), m_attributes.cend(),
                                 [&](const Attribute& a) { return a.name == name; });
    return it == m_attributes.cend() ? nullptr : &*it;
}

bool AppleDouble::setAttribute(const QByteArray& name, const QByteArray& value)
{
    if (name.isEmpty() || name.size() >= kMaxNameLength || name.contains('\0'))
        return false;
    // Replacing a value keeps the attribute's flags and its place in the list; a new attribute
    // starts with flags 0.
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
    // Refused ids are dropped without a sign. 2 and 9 have members of their own, and encode writes
    // those entries itself; readTable would reject a file with id 0.
    if (entry.id != 0 && entry.id != kFinderInfoEntry && entry.id != kResourceForkEntry)
        m_otherEntries.append(entry);
}

void AppleDouble::removeAttribute(const QByteArray& name)
{
    // Removes every attribute of that name, where attribute and setAttribute stop at the first.
    m_attributes.removeIf([&](const Attribute& a) { return a.name == name; });
}

const AppleDouble::Entry* AppleDouble::otherEntry(std::uint32_t id) const
{
    const auto it = std::find_if(m_otherEntries.cbegin(), m_otherEntries.cend(), [&](const Entry& e) { return e.id == id; });
    return it == m_otherEntries.cend() ? nullptr : &*it;
}

void AppleDouble::setOtherEntry(std::uint32_t id, const QByteArray& bytes)
{
    // Only the first entry with the id is replaced. Ids 0, 2 and 9 are never in the list, so they
    // fall through to addOtherEntry, which ignores them.
    for (Entry& entry : m_otherEntries) {
        if (entry.id == id) {
            entry.bytes = bytes;
            return;
        }
    }
    addOtherEntry(Entry{id, bytes});
}

void AppleDouble::removeOtherEntry(std::uint32_t id)
{
    m_otherEntries.removeIf([&](const Entry& e) { return e.id == id; });
}
