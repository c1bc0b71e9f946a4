#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <cstdint>
#include <vector>

// An AppleDouble sidecar ("._name") from bytes to values and back. It reads version 1 and 2
// files with any entries in any order; it writes the layout Mac OS X writes on foreign
// volumes: filler "Mac OS X        ", entry 9 first (32 bytes of Finder info, two pad bytes,
// the "ATTR" block of packed extended attributes) and the resource fork (entry 2) last.
// Entries it does not understand are kept and written between the two.
//
//   0  magic 0x00051607   4 version   8 filler[16]   24 entry count   26 entries {id, offset, length}
//   entry 9:  +0 Finder info[32]  +32 pad[2]  +34 "ATTR" header[36]  +70 attribute entries
//   ATTR header: magic, debug tag, total size, data start, data length, reserved[3], flags, count
//   attribute entry: offset, length (file offsets), flags u16, name length u8 (with NUL), name,
//   padded to 4 bytes; the values follow the entries.
class AppleDouble {
public:
    static constexpr std::uint32_t kResourceForkEntry = 2;
    static constexpr std::uint32_t kCommentEntry = 4;        // Mac Roman text
    static constexpr std::uint32_t kFileDatesEntry = 8;      // creation, modification, backup, access:
                                                             // i32 seconds from 2000 UTC, 0x80000000 unknown
    static constexpr std::uint32_t kFinderInfoEntry = 9;
    static constexpr std::uint32_t kMacFileInfoEntry = 10;   // u32: bit 0 locked, bit 1 protected
    static constexpr int kFinderInfoSize = 32;
    // The most bytes the header and the entry table take (64 entries): all a reader needs to
    // know where every entry lies.
    static constexpr int kLongestHeader = 26 + 64 * 12;

    struct Entry {
        std::uint32_t id = 0;
        QByteArray bytes;
        friend bool operator==(const Entry&, const Entry&) = default;
    };
    struct Attribute {
        QByteArray name;          // UTF-8, without the NUL
        QByteArray value;
        std::uint16_t flags = 0;
        friend bool operator==(const Attribute&, const Attribute&) = default;
    };

    // 0, or kDamagedFork when the bytes are not a sidecar or its entries point outside it or
    // back into its header.
    static int decode(const QByteArray& bytes, AppleDouble& out);
    QByteArray encode() const;
    // The resource fork's length from the header and entry table alone, for a sidecar of
    // fileSize bytes whose first bytes are head (kLongestHeader of them, or the whole of a
    // shorter file). 0 and the length (0 without a fork), or kDamagedFork when decode would
    // find the header or an entry damaged.
    static int resourceForkLength(QByteArrayView head, qint64 fileSize, std::uint32_t& length);
    // The same with where the fork's bytes start in the sidecar (0 and 0 without a fork).
    static int resourceForkRange(QByteArrayView head, qint64 fileSize, std::uint32_t& offset, std::uint32_t& length);

    // True when nothing is worth keeping: no Finder info but zeros, no attributes, no
    // resource fork bytes, no other entries.
    bool isEmpty() const;

    QByteArray finderInfo() const;                       // always 32 bytes
    void setFinderInfo(const QByteArray& info);          // cut or zero-padded to 32 bytes

    const QList<Attribute>& attributes() const { return m_attributes; }
    const Attribute* attribute(const QByteArray& name) const;
    // False (and nothing changes) for a name the layout cannot hold: empty, over 127 bytes, NUL.
    bool setAttribute(const QByteArray& name, const QByteArray& value);
    void removeAttribute(const QByteArray& name);

    const QByteArray& resourceFork() const { return m_resourceFork; }
    void setResourceFork(const QByteArray& fork) { m_resourceFork = fork; }

    // Entries other than 2 and 9, as read; ids 0, 2 and 9 are not added.
    const QList<Entry>& otherEntries() const { return m_otherEntries; }
    void addOtherEntry(const Entry& entry);
    const Entry* otherEntry(std::uint32_t id) const;            // the first with that id
    void setOtherEntry(std::uint32_t id, const QByteArray& bytes);   // in its place, else added
    void removeOtherEntry(std::uint32_t id);

    friend bool operator==(const AppleDouble&, const AppleDouble&) = default;

private:
    struct TableEntry {
        std::uint32_t id = 0;
        std::uint32_t offset = 0;
        std::uint32_t length = 0;
    };
    static int readTable(QByteArrayView head, qint64 fileSize, std::vector<TableEntry>& table);
    static int decodeAttributes(const QByteArray& file, std::uint32_t entryOffset, std::uint32_t entryLength,
                                AppleDouble& out);

    QByteArray m_finderInfo = QByteArray(kFinderInfoSize, '\0');
    QByteArray m_finderInfoTail;     // bytes after the Finder info that are no ATTR block
    QList<Attribute> m_attributes;
    QByteArray m_resourceFork;
    QList<Entry> m_otherEntries;
};
