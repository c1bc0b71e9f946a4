#pragma once

#include "formats/AppleDouble.h"

#include <QPoint>
#include <QString>

#include <cstdint>

// The Finder's metadata of one item as values, over the sidecar that stores it: type, creator,
// Finder flags and icon position in the Finder info; the Finder comment and our own record
// (creation and backup dates, lock state, hidden extension) as packed attributes, or in the
// comment, file dates and file info entries of older sidecars that have them. Everything else
// in the sidecar is carried through untouched.
class MacMetadata {
public:
    static constexpr std::uint16_t kInvisibleFlag = 0x4000;
    static constexpr std::uint16_t kCustomIconFlag = 0x0400;
    static constexpr std::uint16_t kLabelMask = 0x000E;
    static constexpr char kCommentAttribute[] = "com.apple.metadata:kMDItemFinderComment";
    static constexpr char kCatalogAttribute[] = "org.pendrimory.catalog";

    MacMetadata() = default;
    explicit MacMetadata(const AppleDouble& sidecar) : m_sidecar(sidecar) {}
    const AppleDouble& sidecar() const { return m_sidecar; }
    AppleDouble& sidecar() { return m_sidecar; }

    QByteArray type() const;                       // 4 bytes; empty when never set
    QByteArray creator() const;
    void setType(const QByteArray& code);          // 4 bytes, or empty to clear
    void setCreator(const QByteArray& code);
    std::uint16_t finderFlags() const;
    void setFinderFlags(std::uint16_t flags);
    QPoint iconPosition() const;                   // x = h, y = v
    void setIconPosition(const QPoint& position);

    QString comment() const;                       // "" when none or unreadable
    void setComment(const QString& comment);       // "" removes it

    // Catalog dates as seconds since 1904 UTC; 0 when never set.
    std::uint32_t creationDate() const;
    void setCreationDate(std::uint32_t seconds);
    std::uint32_t backupDate() const;
    void setBackupDate(std::uint32_t seconds);
    bool locked() const;
    void setLocked(bool locked);
    bool extensionHidden() const;
    void setExtensionHidden(bool hidden);

private:
    struct Catalog {
        std::uint8_t flags = 0;
        std::uint32_t creation = 0;
        std::uint32_t backup = 0;
    };
    Catalog catalog() const;
    void setCatalog(const Catalog& catalog);
    std::uint32_t entryDate(int at) const;
    bool setEntryDate(int at, std::uint32_t seconds);
    const QByteArray* fileInfo() const;
    QByteArray finderInfoField(int offset, int width) const;
    void setFinderInfoField(int offset, const QByteArray& bytes);

    AppleDouble m_sidecar;
};
