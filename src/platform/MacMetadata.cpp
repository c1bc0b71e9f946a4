#include "platform/MacMetadata.h"

#include "formats/PropertyListString.h"

namespace {

// Finder info: type 0, creator 4, flags 8, icon position (v, h) 10.
constexpr int kTypeAt = 0;
constexpr int kCreatorAt = 4;
constexpr int kFlagsAt = 8;
constexpr int kPositionAt = 10;

// Our catalog record: version, flags, two spare bytes, creation and backup seconds.
constexpr int kCatalogSize = 12;
constexpr std::uint8_t kCatalogVersion = 1;
constexpr std::uint8_t kLockedBit = 0x01;
constexpr std::uint8_t kExtensionHiddenBit = 0x02;

std::uint32_t readU32(const QByteArray& bytes, int at)
{
    return (std::uint32_t(std::uint8_t(bytes[at])) << 24) | (std::uint32_t(std::uint8_t(bytes[at + 1])) << 16)
        | (std::uint32_t(std::uint8_t(bytes[at + 2])) << 8) | std::uint8_t(bytes[at + 3]);
}

QByteArray u16Bytes(std::uint16_t value)
{
    return QByteArray{} + char(value >> 8) + char(value);
}

QByteArray u32Bytes(std::uint32_t value)
{
    return QByteArray{} + char(value >> 24) + char(value >> 16) + char(value >> 8) + char(value);
}

}

QByteArray MacMetadata::finderInfoField(int offset, int width) const
{
    return m_sidecar.finderInfo().mid(offset, width);
}

void MacMetadata::setFinderInfoField(int offset, const QByteArray& bytes)
{
    QByteArray info = m_sidecar.finderInfo();
    info.replace(offset, bytes.size(), bytes);
    m_sidecar.setFinderInfo(info);
}

QByteArray MacMetadata::type() const
{
    const QByteArray code = finderInfoField(kTypeAt, 4);
    return code == QByteArray(4, '\0') ? QByteArray() : code;
}

QByteArray MacMetadata::creator() const
{
    const QByteArray code = finderInfoField(kCreatorAt, 4);
    return code == QByteArray(4, '\0') ? QByteArray() : code;
}

void MacMetadata::setType(const QByteArray& code)
{
    setFinderInfoField(kTypeAt, code.leftJustified(4, '\0', true));
}

void MacMetadata::setCreator(const QByteArray& code)
{
    setFinderInfoField(kCreatorAt, code.leftJustified(4, '\0', true));
}

std::uint16_t MacMetadata::finderFlags() const
{
    const QByteArray bytes = finderInfoField(kFlagsAt, 2);
    return static_cast<std::uint16_t>((std::uint8_t(bytes[0]) << 8) | std::uint8_t(bytes[1]));
}

void MacMetadata::setFinderFlags(std::uint16_t flags)
{
    setFinderInfoField(kFlagsAt, u16Bytes(flags));
}

QPoint MacMetadata::iconPosition() const
{
    const QByteArray bytes = finderInfoField(kPositionAt, 4);
    const auto v = static_cast<std::int16_t>((std::uint8_t(bytes[0]) << 8) | std::uint8_t(bytes[1]));
    const auto h = static_cast<std::int16_t>((std::uint8_t(bytes[2]) << 8) | std::uint8_t(bytes[3]));
    return QPoint(h, v);
}

void MacMetadata::setIconPosition(const QPoint& position)
{
    setFinderInfoField(kPositionAt, u16Bytes(static_cast<std::uint16_t>(position.y()))
                                        + u16Bytes(static_cast<std::uint16_t>(position.x())));
}

QString MacMetadata::comment() const
{
    const AppleDouble::Attribute* attribute = m_sidecar.attribute(kCommentAttribute);
    QString text;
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
    if (!attribute || attribute->value.size() < kCatalogSize || attribute->value[0] != char(kCatalogVersion))
        return {};
    const QByteArray& bytes = attribute->value;
    return Catalog{std::uint8_t(bytes[1]), readU32(bytes, 4), readU32(bytes, 8)};
}

void MacMetadata::setCatalog(const Catalog& catalog)
{
    // Nothing left to say: the attribute goes, so an emptied sidecar can go too.
    if (catalog.flags == 0 && catalog.creation == 0 && catalog.backup == 0) {
        m_sidecar.removeAttribute(kCatalogAttribute);
        return;
    }
    QByteArray bytes;
    bytes += char(kCatalogVersion);
    bytes += char(catalog.flags);
    bytes += QByteArray(2, '\0');
    bytes += u32Bytes(catalog.creation);
    bytes += u32Bytes(catalog.backup);
    m_sidecar.setAttribute(kCatalogAttribute, bytes);
}

std::uint32_t MacMetadata::creationDate() const { return catalog().creation; }
std::uint32_t MacMetadata::backupDate() const { return catalog().backup; }
bool MacMetadata::locked() const { return catalog().flags & kLockedBit; }
bool MacMetadata::extensionHidden() const { return catalog().flags & kExtensionHiddenBit; }

void MacMetadata::setCreationDate(std::uint32_t seconds)
{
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
    c.flags = locked ? (c.flags | kLockedBit) : (c.flags & ~kLockedBit);
    setCatalog(c);
}

void MacMetadata::setExtensionHidden(bool hidden)
{
    Catalog c = catalog();
    c.flags = hidden ? (c.flags | kExtensionHiddenBit) : (c.flags & ~kExtensionHiddenBit);
    setCatalog(c);
}
