/*
 * Finds the GNU build id of an ELF image through a read callback, so the image need not be in
 * memory. decode reads the file header into a Header, has readTable list the note areas of the
 * program header table, and passes each area's bytes to findInNotes; a second round does the same
 * with the section header table. Offsets and sizes taken from the file are checked against the
 * file size before they drive a read. The first answer other than kResourceNotFound ends the
 * search, be it an id or damage.
 */
#include "formats/ElfBuildId.h"

#include "formats/ByteReader.h"
#include "formats/ResultCodes.h"

#include <QList>

#include <algorithm>
#include <cstdint>

namespace ElfBuildId {

namespace {

// Two literals, because a hex escape swallows every hex digit after it: written as one, the E
// would become part of the escape.
constexpr char kMagic[] = "\x7f" "ELF";
constexpr int kClass32 = 1;
constexpr int kClass64 = 2;
constexpr int kLittleEndian = 1;
constexpr int kBigEndian = 2;
constexpr qsizetype kIdentSize = 16;
constexpr qsizetype kHeaderSize32 = 52;
constexpr qsizetype kHeaderSize64 = 64;
constexpr std::uint32_t kProgramNote = 4;          // PT_NOTE
constexpr std::uint32_t kSectionNote = 7;          // SHT_NOTE
constexpr std::uint32_t kGnuBuildId = 3;           // NT_GNU_BUILD_ID
constexpr qint64 kLargestTable = 1 << 20;          // a header table of more is no real program
// Caps a single area at 1,048,576 bytes; decode checks it before the read, so a huge size field
// costs no memory.
constexpr qint64 kLargestNotes = 1 << 20;

// The fields of one table entry: where its bytes lie and how they are aligned.
struct Area {
    std::uint32_t type = 0;
    std::uint64_t offset = 0;
    std::uint64_t size = 0;
    std::uint64_t align = 0;
};

// Filled by readHeader. is64 sets the field widths and order the byte order for the tables; the
// notes use the order alone.
struct Header {
    bool is64 = false;
    ByteOrder order = ByteOrder::LittleEndian;
    std::uint64_t phoff = 0;
    std::uint64_t shoff = 0;
    int phentsize = 0;
    int phnum = 0;
    int shentsize = 0;
    int shnum = 0;
};

// Subtracts instead of adding, since offset + size could wrap around in 64 bits. The first test
// keeps the subtraction from going below zero: with a file of 100 bytes, offset 90 and size 20
// fail because 20 > 10.
bool fits(std::uint64_t offset, std::uint64_t size, qint64 fileSize)
{
    return offset <= std::uint64_t(fileSize) && size <= std::uint64_t(fileSize) - offset;
}

// Asks for 64 bytes at once, as the class is known only from the bytes themselves. A 32-bit file
// may end after 52, so the length is tested twice: 16 bytes before the class is looked at, then
// the full header size for that class.
int readHeader(const ReadAt& readAt, qint64 fileSize, Header& h)
{
    const QByteArray bytes = readAt(0, kHeaderSize64);
    if (bytes.size() < kIdentSize || !isElf(bytes))
        return ResultCodes::kDamagedFork;
    const int elfClass = std::uint8_t(bytes[4]);
    const int data = std::uint8_t(bytes[5]);
    if ((elfClass != kClass32 && elfClass != kClass64) || (data != kLittleEndian && data != kBigEndian))
        return ResultCodes::kDamagedFork;
    h.is64 = elfClass == kClass64;
    h.order = data == kBigEndian ? ByteOrder::BigEndian : ByteOrder::LittleEndian;
    const qsizetype headerSize = h.is64 ? kHeaderSize64 : kHeaderSize32;
    if (bytes.size() < headerSize || fileSize < headerSize)
        return ResultCodes::kDamagedFork;
    ByteReader in(QByteArrayView(bytes).first(headerSize), h.order);
    in.seek(kIdentSize + 2 + 2 + 4);                 // type, machine, version
    // The three address-sized fields shift all that follows: phoff lies at 32 in a 64-bit header
    // and at 28 in a 32-bit one, phentsize at 54 and at 42.
    const int width = h.is64 ? 8 : 4;
    in.skip(width);                                  // entry point
    h.phoff = in.readUnsigned(width);
    h.shoff = in.readUnsigned(width);
    in.skip(4 + 2);                                  // flags, header size
    h.phentsize = in.u16();
    h.phnum = in.u16();
    h.shentsize = in.u16();
    h.shnum = in.u16();
    return in.ok() ? 0 : ResultCodes::kDamagedFork;
}

// The entries of one header table; an absent table (no entries) gives none.
int readTable(const ReadAt& readAt, qint64 fileSize, const Header& h, bool sections, QList<Area>& areas)
{
    const std::uint64_t offset = sections ? h.shoff : h.phoff;
    const int count = sections ? h.shnum : h.phnum;
    const int entrySize = sections ? h.shentsize : h.phentsize;
    // An entry count that does not fit 16 bits lies elsewhere (PN_XNUM, SHN_UNDEF): none here.
    if (offset == 0 || count == 0 || count == 0xFFFF)
        return 0;
    // The smallest entry that holds the fields read below. Larger entries are accepted, as the
    // loop steps by entrySize and not by this size.
    const int needed = sections ? (h.is64 ? 64 : 40) : (h.is64 ? 56 : 32);
    const std::uint64_t tableSize = std::uint64_t(count) * std::uint64_t(entrySize);
    if (entrySize < needed || tableSize > std::uint64_t(kLargestTable) || !fits(offset, tableSize, fileSize))
        return ResultCodes::kDamagedFork;
    // A read shorter than asked for counts as damage, although fits has already passed.
    const QByteArray table = readAt(qint64(offset), qint64(tableSize));
    if (std::uint64_t(table.size()) != tableSize)
        return ResultCodes::kDamagedFork;
    ByteReader in(table, h.order);
    for (int i = 0; i < count; ++i) {
        // Seeking from the table's start for each entry skips whatever the previous one left
        // unread, such as the tail of an oversized entry.
        in.seek(qsizetype(i) * entrySize);
        Area area;
        if (sections)
            in.skip(4);                              // name
        area.type = in.u32();
        if (sections) {
            const int width = h.is64 ? 8 : 4;
            in.skip(width + width);                  // flags, address
            area.offset = in.readUnsigned(width);
            area.size = in.readUnsigned(width);
            in.skip(4 + 4);                          // link, info
            area.align = in.readUnsigned(width);
        } else if (h.is64) {
            // In 64-bit program headers the flags follow the type; in the 32-bit form below they
            // come after the sizes.
            in.skip(4);                              // flags
            area.offset = in.u64();
            in.skip(8 + 8);                          // addresses
            area.size = in.u64();
            in.skip(8);                              // size in memory
            area.align = in.u64();
        } else {
            area.offset = in.u32();
            in.skip(4 + 4);
            area.size = in.u32();
            in.skip(4 + 4);                          // size in memory, flags
            area.align = in.u32();
        }
        if (!in.ok())
            return ResultCodes::kDamagedFork;
        if (area.type == (sections ? kSectionNote : kProgramNote))
            areas.append(area);
    }
    return 0;
}

// The build id among the notes of one area: 0 found, kResourceNotFound not there. The name and
// the descriptor each start on the area's alignment, counted from the note's start.
int findInNotes(QByteArrayView notes, ByteOrder order, std::uint64_t align, QByteArray& id)
{
    // An alignment other than 8, 0 and 1 included, counts as 4.
    const std::uint64_t pad = align == 8 ? 8 : 4;
    // Rounds up to a multiple of pad: with pad 4, 14 gives 17 / 4 * 4 = 16. The sums are 64 bits
    // wide, so a 32-bit size near its limit cannot wrap.
    const auto padded = [pad](std::uint64_t n) { return (n + pad - 1) / pad * pad; };
    constexpr std::uint64_t kNoteHeader = 12;
    ByteReader in(notes, order);
    while (in.remaining() > 0) {
        const qsizetype start = in.position();
        const std::uint32_t nameSize = in.u32();
        const std::uint32_t descSize = in.u32();
        const std::uint32_t type = in.u32();
        if (!in.ok())
            return ResultCodes::kDamagedFork;
        const std::uint64_t left = std::uint64_t(notes.size() - start);
        const std::uint64_t descAt = padded(kNoteHeader + nameSize);
        // Also covers the name, which ends at or before descAt, so both slices below stay inside
        // notes. With a name of 4 and a descriptor of 20 bytes, descAt is 16 and the next note
        // starts at 36.
        if (descAt > left || descSize > left - descAt)
            return ResultCodes::kDamagedFork;
        const QByteArrayView name = notes.sliced(start + qsizetype(kNoteHeader), qsizetype(nameSize));
        const QByteArrayView desc = notes.sliced(start + qsizetype(descAt), qsizetype(descSize));
        // The name's size of 4 includes its terminating zero. A build id note with an empty
        // descriptor is passed over, so a found id is never empty.
        if (type == kGnuBuildId && name == QByteArrayView("GNU\0", 4) && descSize > 0) {
            id = desc.toByteArray();
            return 0;
        }
        // The last note may end without its padding.
        in.seek(start + qsizetype(std::min(padded(descAt + descSize), left)));
    }
    return ResultCodes::kResourceNotFound;
}

}

bool isElf(QByteArrayView head)
{
    return head.size() >= kMagicSize && head.first(kMagicSize) == QByteArrayView(kMagic, kMagicSize);
}

int decode(const ReadAt& readAt, qint64 fileSize, QByteArray& id)
{
    id.clear();
    Header h;
    if (const int error = readHeader(readAt, fileSize, h); error != 0)
        return error;
    // The segments a loader sees first; the sections for files without program headers.
    for (const bool sections : {false, true}) {
        QList<Area> notes;
        if (const int error = readTable(readAt, fileSize, h, sections, notes); error != 0)
            return error;
        // The section round also runs when note segments exist but hold no build id.
        for (const Area& area : notes) {
            if (area.size > std::uint64_t(kLargestNotes) || !fits(area.offset, area.size, fileSize))
                return ResultCodes::kDamagedFork;
            const QByteArray bytes = readAt(qint64(area.offset), qint64(area.size));
            if (std::uint64_t(bytes.size()) != area.size)
                return ResultCodes::kDamagedFork;
            QByteArray found;
            const int result = findInNotes(bytes, h.order, area.align, found);
            // Only a missing id moves on to the next area; damage in one area is returned at once,
            // even if a later one might hold the id.
            if (result == ResultCodes::kResourceNotFound)
                continue;
            if (result == 0)
                id = found;
            return result;
        }
    }
    return ResultCodes::kResourceNotFound;
}

int decode(QByteArrayView file, QByteArray& id)
{
    // Captures the view, not the bytes, which therefore must outlive the call. Reads past the end
    // are cut short or come back empty, as ReadAt promises.
    const ReadAt readAt = [file](qint64 offset, qint64 length) {
        if (offset < 0 || length < 0 || offset >= file.size())
            return QByteArray();
        return file.sliced(qsizetype(offset), qsizetype(qMin<qint64>(length, file.size() - offset))).toByteArray();
    };
    return decode(readAt, file.size(), id);
}

}
