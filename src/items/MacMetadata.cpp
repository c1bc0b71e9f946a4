/*
 * Reads and writes the Finder's values inside m_sidecar. Fixed fields are cut from and patched
 * into the Finder info by byte offset, while the comment, dates and lock each have an attribute
 * and an older entry to choose between. Getters read the sidecar anew at each call. Setters that
 * touch the catalog read the whole record, change one value and store it back, so the other values
 * survive.
 */
#include "items/MacMetadata.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
#include "formats/MacRoman.h"
#include "formats/PropertyListString.h"

namespace {

// Finder info: type 0, creator 4, flags 8, icon position (v, h) 10.
constexpr int kTypeAt = 0;
constexpr int kCreatorAt = 4;
constexpr int kFlagsAt = 8;
constexpr int kPositionAt = 10;

// Our catalog record (12 bytes): version, flags, two spare bytes, creation and backup seconds.
constexpr std::uint8_t kCatalogVersion = 1;
constexpr std::uint8_t kLockedBit = 0x01;
constexpr std::uint8_t kExtensionHiddenBit = 0x02;

// The file dates entry of older sidecars: seconds from 2000 rather than from 1904.
constexpr std::int64_t kSeconds1904To2000 = 3029529600;
// As a signed number this is INT32_MIN, so setEntryDate keeps that one value out of the range it
// stores as dates.
constexpr std::uint32_t kUnknownDate = 0x80000000;
constexpr int kDatesEntrySize = 16;
constexpr int kCreationDateAt = 0;
constexpr int kBackupDateAt = 8;
constexpr std::uint32_t kFileInfoLockedBit = 0x01;

}

QByteArray MacMetadata::finderInfoField(int offset, int width) const
{
    return m_sidecar.finderInfo().mid(offset, width);
}

void MacMetadata::setFinderInfoField(int offset, const QByteArray& bytes)
{
    QByteArray info = m_sidecar.finderInfo();
    // Replaces as many bytes as it is given, so callers must pass exactly the field's width or
    // everything behind it shifts.
    info.replace(offset, bytes.size(), bytes);
    m_sidecar.setFinderInfo(info);
}

QByteArray MacMetadata::type() const
{
    const QByteArray code = finderInfoField(kTypeAt, 4);
    // Four zero bytes mean unset, which is also what setType stores for an empty code.
    return code == QByteArray(4, '\0') ? QByteArray() : code;
}

QByteArray MacMetadata::creator() const
{
    const QByteArray code = finderInfoField(kCreatorAt, 4);
    return code == QByteArray(4, '\0') ? QByteArray() : code;
}

void MacMetadata::setType(const QByteArray& code)
{
    // Pads short codes with zeros and, by the last argument, cuts long ones: "AB" becomes 41 42 00
    // 00 and "ABCDE" becomes "ABCD".
    setFinderInfoField(kTypeAt, code.leftJustified(4, '\0', true));
}

void MacMetadata::setCreator(const QByteArray& code)
{
    setFinderInfoField(kCreatorAt, code.leftJustified(4, '\0', true));
}

std::uint16_t MacMetadata::finderFlags() const
{
    const QByteArray bytes = finderInfoField(kFlagsAt, 2);
    return ByteReader(bytes).u16();
}

void MacMetadata::setFinderFlags(std::uint16_t flags)
{
    setFinderInfoField(kFlagsAt, ByteWriter::encodeUnsigned(2, flags));
}

QPoint MacMetadata::iconPosition() const
{
    const QByteArray bytes = finderInfoField(kPositionAt, 4);
    ByteReader in(bytes);
    const std::int16_t v = in.i16();
    const std::int16_t h = in.i16();
    return QPoint(h, v);
}

void MacMetadata::setIconPosition(const QPoint& position)
{
    QByteArray bytes;
    // Vertical is stored before horizontal. Both are narrowed to 16 bits, so only -32768 to 32767
    // read back unchanged.
    ByteWriter(bytes).i16(static_cast<std::int16_t>(position.y())).i16(static_cast<std::int16_t>(position.x()));
    setFinderInfoField(kPositionAt, bytes);
}

// The attribute wins; the older entry is used when the attribute is absent or does not decode. The
// entry's text stops at its first zero byte, or at its end when it has none.
QString MacMetadata::comment() const
{
    const AppleDouble::Attribute* attribute = m_sidecar.attribute(kCommentAttribute);
    QString text;
    if (attribute && PropertyListString::decode(attribute->value, text) == 0)
        return text;
    if (const AppleDouble::Entry* entry = m_sidecar.otherEntry(AppleDouble::kCommentEntry)) {
        const qsizetype end = entry->bytes.indexOf('\0');
        return MacRoman::decode(QByteArrayView(entry->bytes).first(end < 0 ? entry->bytes.size() : end));
    }
    return {};
}

void MacMetadata::setComment(const QString& comment)
{
    // One comment per sidecar: an older sidecar keeps it in its comment entry while that can
    // hold the text; otherwise it moves to the attribute and the stale entry goes.
    if (comment.isEmpty()) {
        m_sidecar.removeAttribute(kCommentAttribute);
        m_sidecar.removeOtherEntry(AppleDouble::kCommentEntry);
        return;
    }
    // With an attribute present the entry is not updated, since comment() would read the attribute
    // first and hide the new text.
    if (m_sidecar.otherEntry(AppleDouble::kCommentEntry) && !m_sidecar.attribute(kCommentAttribute)) {
        const QByteArray bytes = MacRoman::encode(comment);
        // The round trip shows whether MacRoman can hold the text unchanged; Japanese text, for
        // instance, fails and goes to the attribute.
        if (MacRoman::decode(bytes) == comment) {
            m_sidecar.setOtherEntry(AppleDouble::kCommentEntry, bytes);
            return;
        }
    }
    m_sidecar.setAttribute(kCommentAttribute, PropertyListString::encode(comment));
    m_sidecar.removeOtherEntry(AppleDouble::kCommentEntry);
}

std::uint32_t MacMetadata::entryDate(int at) const
{
    const AppleDouble::Entry* entry = m_sidecar.otherEntry(AppleDouble::kFileDatesEntry);
    if (!entry || entry->bytes.size() < kDatesEntrySize)
        return 0;
    const std::uint32_t stored = ByteReader(entry->bytes).seek(at).u32();
    // Signed seconds from 2000, added in 64 bits so nothing wraps: 0 gives 3029529600 and
    // 0xFFFFFFFF, which is -1, gives 3029529599. A sum past UINT32_MAX has no 1904 form and reads
    // as 0, meaning never set.
    const std::int64_t seconds = std::int64_t(static_cast<std::int32_t>(stored)) + kSeconds1904To2000;
    if (stored == kUnknownDate || seconds <= 0 || seconds > std::int64_t(UINT32_MAX))
        return 0;
    return static_cast<std::uint32_t>(seconds);
}

// True tells the caller that the entry now carries the value, so the catalog's copy can be
// cleared; false sends the date to the catalog. A date that does not fit still overwrites the
// entry with the unknown mark, so no stale date stays there.
bool MacMetadata::setEntryDate(int at, std::uint32_t seconds)
{
    const AppleDouble::Entry* entry = m_sidecar.otherEntry(AppleDouble::kFileDatesEntry);
    if (!entry || entry->bytes.size() < kDatesEntrySize)
        return false;
    const std::int64_t fromY2K = std::int64_t(seconds) - kSeconds1904To2000;
    // The earliest date that fits is 882045953; one second less would be stored as the unknown
    // mark itself.
    const bool fits = seconds != 0 && fromY2K > INT32_MIN && fromY2K <= INT32_MAX;
    QByteArray bytes = entry->bytes;
    ByteWriter(bytes).patchU32(at, fits ? static_cast<std::uint32_t>(static_cast<std::int32_t>(fromY2K)) : kUnknownDate);
    m_sidecar.setOtherEntry(AppleDouble::kFileDatesEntry, bytes);
    return fits || seconds == 0;
}

// Leads to the entry's own bytes, not a copy. Null when the entry is absent or too short for the
// four bytes of flags.
const QByteArray* MacMetadata::fileInfo() const
{
    const AppleDouble::Entry* entry = m_sidecar.otherEntry(AppleDouble::kMacFileInfoEntry);
    return entry && entry->bytes.size() >= 4 ? &entry->bytes : nullptr;
}

MacMetadata::Catalog MacMetadata::catalog() const
{
    const AppleDouble::Attribute* attribute = m_sidecar.attribute(kCatalogAttribute);
    if (!attribute)
        return {};
    ByteReader in(attribute->value);
    const std::uint8_t version = in.u8();
    const std::uint8_t flags = in.u8();
    in.skip(2);
    const std::uint32_t creation = in.u32();
    const std::uint32_t backup = in.u32();
    // One check after all reads: a short record or another version gives an empty catalog, not a
    // partly filled one.
    if (!in.ok() || version != kCatalogVersion)
        return {};
    return Catalog{flags, creation, backup};
}

void MacMetadata::setCatalog(const Catalog& catalog)
{
    // Nothing left to say: the attribute goes, so an emptied sidecar can go too.
    if (catalog.flags == 0 && catalog.creation == 0 && catalog.backup == 0) {
        m_sidecar.removeAttribute(kCatalogAttribute);
        return;
    }
    QByteArray bytes;
    // The two zero bytes keep the dates at offsets 4 and 8, where catalog() looks for them after
    // its skip.
    ByteWriter(bytes).u8(kCatalogVersion).u8(catalog.flags).zeros(2).u32(catalog.creation).u32(catalog.backup);
    m_sidecar.setAttribute(kCatalogAttribute, bytes);
}

// Dates and the lock live in our own record unless the sidecar has the older entries for
// them; ours wins while it says something, and a write to an entry clears ours.
std::uint32_t MacMetadata::creationDate() const
{
    const std::uint32_t own = catalog().creation;
    return own != 0 ? own : entryDate(kCreationDateAt);
}

std::uint32_t MacMetadata::backupDate() const
{
    const std::uint32_t own = catalog().backup;
    return own != 0 ? own : entryDate(kBackupDateAt);
}

// Either place is enough to lock the item, which is why setLocked clears the catalog's bit
// whenever it writes the entry: a bit left behind would keep an unlocked item locked.
bool MacMetadata::locked() const
{
    if (catalog().flags & kLockedBit)
        return true;
    const QByteArray* info = fileInfo();
    return info && (ByteReader(*info).u32() & kFileInfoLockedBit) != 0;
}

bool MacMetadata::extensionHidden() const { return catalog().flags & kExtensionHiddenBit; }

void MacMetadata::setCreationDate(std::uint32_t seconds)
{
    Catalog c = catalog();
    // With a dates entry, 3029529600 is stored there as 0 and the catalog's date is cleared. 1000
    // is too early to fit, so the entry is marked unknown and the catalog holds 1000.
    c.creation = setEntryDate(kCreationDateAt, seconds) ? 0 : seconds;
    setCatalog(c);
}

void MacMetadata::setBackupDate(std::uint32_t seconds)
{
    Catalog c = catalog();
    c.backup = setEntryDate(kBackupDateAt, seconds) ? 0 : seconds;
    setCatalog(c);
}

void MacMetadata::setLocked(bool locked)
{
    Catalog c = catalog();
    if (const QByteArray* info = fileInfo()) {
        QByteArray bytes = *info;
        const std::uint32_t flags = ByteReader(bytes).u32();
        // Only the lock bit changes; the other bits of the word are kept.
        ByteWriter(bytes).patchU32(0, locked ? (flags | kFileInfoLockedBit) : (flags & ~kFileInfoLockedBit));
        m_sidecar.setOtherEntry(AppleDouble::kMacFileInfoEntry, bytes);
        c.flags &= ~kLockedBit;
    } else {
        c.flags = locked ? (c.flags | kLockedBit) : (c.flags & ~kLockedBit);
    }
    setCatalog(c);
}

// This flag has no older entry, so the catalog alone holds it.
void MacMetadata::setExtensionHidden(bool hidden)
{
    Catalog c = catalog();
    c.flags = hidden ? (c.flags | kExtensionHiddenBit) : (c.flags & ~kExtensionHiddenBit);
    setCatalog(c);
}
