/*
 * Reads and writes a file's Mac metadata inside m_sidecar: fixed fields of the Finder info, a
 * comment attribute and a small catalog attribute. The Finder fields go through one getter and one
 * setter that work by byte offset. The dates and the two catalog flags share one record, so each
 * of their setters reads the whole record, changes one part and stores it again.
 */
#include "platform/MacMetadata.h"

#include "formats/ByteReader.h"
#include "formats/ByteWriter.h"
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

}

QByteArray MacMetadata::finderInfoField(int offset, int width) const
{
    return m_sidecar.finderInfo().mid(offset, width);
}

// Replaces as many bytes as it is given, so the caller must pass exactly the field's width: a
// shorter or longer run would shift the fields behind it.
void MacMetadata::setFinderInfoField(int offset, const QByteArray& bytes)
{
    QByteArray info = m_sidecar.finderInfo();
    info.replace(offset, bytes.size(), bytes);
    m_sidecar.setFinderInfo(info);
}

QByteArray MacMetadata::type() const
{
    const QByteArray code = finderInfoField(kTypeAt, 4);
    // Four zero bytes mean no code is set and read as empty; setType() with an empty code writes
    // those same zeros.
    return code == QByteArray(4, '\0') ? QByteArray() : code;
}

QByteArray MacMetadata::creator() const
{
    const QByteArray code = finderInfoField(kCreatorAt, 4);
    return code == QByteArray(4, '\0') ? QByteArray() : code;
}

void MacMetadata::setType(const QByteArray& code)
{
    // Pads or cuts to exactly four bytes: "TEX" gains one zero byte, "ABCDE" becomes "ABCD".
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
    // Stored vertical first, while QPoint takes x first, hence the swap here and in
    // setIconPosition().
    return QPoint(h, v);
}

void MacMetadata::setIconPosition(const QPoint& position)
{
    QByteArray bytes;
    ByteWriter(bytes).i16(static_cast<std::int16_t>(position.y())).i16(static_cast<std::int16_t>(position.x()));
    setFinderInfoField(kPositionAt, bytes);
}

QString MacMetadata::comment() const
{
    const AppleDouble::Attribute* attribute = m_sidecar.attribute(kCommentAttribute);
    QString text;
    // A missing comment and one that cannot be decoded both read as empty.
    if (!attribute || PropertyListString::decode(attribute->value, text) != 0)
        return {};
    return text;
}

void MacMetadata::setComment(const QString& comment)
{
    if (comment.isEmpty())
        m_sidecar.removeAttribute(kCommentAttribute);
    else
        m_sidecar.setAttribute(kCommentAttribute, PropertyListString::encode(comment));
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
    // Checked once after all the reads: a record cut short or of another version counts as no
    // record, with nothing taken from it.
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
    // 1 + 1 + 2 + 4 + 4 = 12 bytes, in the order catalog() reads them.
    ByteWriter(bytes).u8(kCatalogVersion).u8(catalog.flags).zeros(2).u32(catalog.creation).u32(catalog.backup);
    m_sidecar.setAttribute(kCatalogAttribute, bytes);
}

std::uint32_t MacMetadata::creationDate() const { return catalog().creation; }
std::uint32_t MacMetadata::backupDate() const { return catalog().backup; }
bool MacMetadata::locked() const { return catalog().flags & kLockedBit; }
bool MacMetadata::extensionHidden() const { return catalog().flags & kExtensionHiddenBit; }

void MacMetadata::setCreationDate(std::uint32_t seconds)
{
    // Starts from the stored record so that the backup date and flags survive; setting the last
    // value that is not zero back to 0 drops the attribute.
    Catalog c = catalog();
    c.creation = seconds;
    setCatalog(c);
}

void MacMetadata::setBackupDate(std::uint32_t seconds)
{
    Catalog c = catalog();
    c.backup = seconds;
    setCatalog(c);
}

void MacMetadata::setLocked(bool locked)
{
    Catalog c = catalog();
    // Touches only its own bit: flags 0x03 unlocked become 0x02, and the extension stays hidden.
    c.flags = locked ? (c.flags | kLockedBit) : (c.flags & ~kLockedBit);
    setCatalog(c);
}

void MacMetadata::setExtensionHidden(bool hidden)
{
    Catalog c = catalog();
    c.flags = hidden ? (c.flags | kExtensionHiddenBit) : (c.flags & ~kExtensionHiddenBit);
    setCatalog(c);
}
