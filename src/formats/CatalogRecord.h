#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

// An item's catalog record in the File Manager's published FSCatalogInfo layout: 144 bytes,
// big-endian. The file layer fills it from what Linux keeps and writes it back there
// (items/CatalogInfo); this is only the layout.
//
//    0 nodeFlags u16     2 volume i16       4 parentDirID u32    8 nodeID u32
//   12 sharingFlags u8  13 userPrivileges   16..55 five UTCDateTime dates (create, content,
//   attribute, access, backup: high seconds u16, low seconds u32, fraction u16)
//   56 userID u32  60 groupID u32  65 userAccess u8  66 mode u16    72 finderInfo[16]
//   88 extFinderInfo[16]  104/112 data logical/physical u64  120/128 resource fork sizes
//  136 valence u32 (folders)  140 textEncodingHint u32
class CatalogRecord {
public:
    static constexpr int kSize = 144;

    // whichInfo bits, as the File Manager numbers them.
    static constexpr std::uint32_t kNodeFlags = 0x0002;
    static constexpr std::uint32_t kVolume = 0x0004;
    static constexpr std::uint32_t kParentDirID = 0x0008;
    static constexpr std::uint32_t kNodeID = 0x0010;
    static constexpr std::uint32_t kCreateDate = 0x0020;
    static constexpr std::uint32_t kContentMod = 0x0040;
    static constexpr std::uint32_t kAttrMod = 0x0080;
    static constexpr std::uint32_t kAccessDate = 0x0100;
    static constexpr std::uint32_t kBackupDate = 0x0200;
    static constexpr std::uint32_t kPermissions = 0x0400;
    static constexpr std::uint32_t kFinderInfo = 0x0800;
    static constexpr std::uint32_t kFinderXInfo = 0x1000;
    static constexpr std::uint32_t kValence = 0x2000;
    static constexpr std::uint32_t kDataSizes = 0x4000;
    static constexpr std::uint32_t kRsrcSizes = 0x8000;
    static constexpr std::uint32_t kAllDates = 0x03E0;

    // Record offsets.
    static constexpr int kNodeFlagsAt = 0;
    static constexpr int kVolumeAt = 2;
    static constexpr int kParentDirIDAt = 4;
    static constexpr int kNodeIDAt = 8;
    static constexpr int kCreateDateAt = 16;
    static constexpr int kContentModAt = 24;
    static constexpr int kAttrModAt = 32;
    static constexpr int kAccessDateAt = 40;
    static constexpr int kBackupDateAt = 48;
    static constexpr int kUserIDAt = 56;
    static constexpr int kGroupIDAt = 60;
    static constexpr int kUserAccessAt = 65;
    static constexpr int kModeAt = 66;
    static constexpr int kFinderInfoAt = 72;
    static constexpr int kFinderFlagsAt = 80;
    static constexpr int kExtFinderInfoAt = 88;
    static constexpr int kDataLogicalSizeAt = 104;
    static constexpr int kDataPhysicalSizeAt = 112;
    static constexpr int kRsrcLogicalSizeAt = 120;
    static constexpr int kRsrcPhysicalSizeAt = 128;
    static constexpr int kValenceAt = 136;
    static constexpr int kTextEncodingAt = 140;
    static constexpr int kFinderInfoSize = 16;   // finderInfo and extFinderInfo each

    // nodeFlags bits.
    static constexpr std::uint16_t kNodeLocked = 0x0001;
    static constexpr std::uint16_t kNodeResOpen = 0x0004;
    static constexpr std::uint16_t kNodeIsDirectory = 0x0010;
    static constexpr std::uint16_t kNodeHardLink = 0x0100;

    // The latest a record's date can say: 48 bits of seconds.
    static constexpr std::int64_t kMaxDate = (std::int64_t(1) << 48) - 1;

    CatalogRecord() : m_bytes(kSize, '\0') {}        // every field zero
    // 0, or kDamagedFork when the bytes are fewer than a record; bytes after it are no part of it.
    static int decode(QByteArrayView bytes, CatalogRecord& out);
    const QByteArray& bytes() const { return m_bytes; }   // always kSize bytes

    std::uint16_t nodeFlags() const { return u16At(kNodeFlagsAt); }
    void setNodeFlags(std::uint16_t flags) { setU16At(kNodeFlagsAt, flags); }
    std::int16_t volume() const { return static_cast<std::int16_t>(u16At(kVolumeAt)); }
    void setVolume(std::int16_t volume) { setU16At(kVolumeAt, static_cast<std::uint16_t>(volume)); }
    std::uint32_t parentDirID() const { return u32At(kParentDirIDAt); }
    void setParentDirID(std::uint32_t id) { setU32At(kParentDirIDAt, id); }
    std::uint32_t nodeID() const { return u32At(kNodeIDAt); }
    void setNodeID(std::uint32_t id) { setU32At(kNodeIDAt, id); }

    // The UTCDateTime at offset (one of the five date offsets) as whole seconds since 1904
    // UTC; 0 stays 0 ("never set"). Setting clamps to 0..kMaxDate and clears the fraction.
    std::int64_t dateAt(int offset) const;
    void setDateAt(int offset, std::int64_t macSeconds);

    std::uint32_t userID() const { return u32At(kUserIDAt); }
    std::uint32_t groupID() const { return u32At(kGroupIDAt); }
    std::uint16_t mode() const { return u16At(kModeAt); }
    void setPermissions(std::uint32_t userID, std::uint32_t groupID, std::uint16_t mode);

    QByteArray finderInfo() const { return m_bytes.mid(kFinderInfoAt, kFinderInfoSize); }
    void setFinderInfo(QByteArrayView info);     // cut or zero-padded to 16 bytes
    std::uint16_t finderFlags() const { return u16At(kFinderFlagsAt); }
    void setFinderFlags(std::uint16_t flags) { setU16At(kFinderFlagsAt, flags); }
    QByteArray extFinderInfo() const { return m_bytes.mid(kExtFinderInfoAt, kFinderInfoSize); }
    void setExtFinderInfo(QByteArrayView info);  // cut or zero-padded to 16 bytes

    std::uint64_t dataLogicalSize() const { return u64At(kDataLogicalSizeAt); }
    std::uint64_t dataPhysicalSize() const { return u64At(kDataPhysicalSizeAt); }
    void setDataSizes(std::uint64_t logical, std::uint64_t physical);
    std::uint64_t rsrcLogicalSize() const { return u64At(kRsrcLogicalSizeAt); }
    std::uint64_t rsrcPhysicalSize() const { return u64At(kRsrcPhysicalSizeAt); }
    void setRsrcSizes(std::uint64_t logical, std::uint64_t physical);
    std::uint32_t valence() const { return u32At(kValenceAt); }
    void setValence(std::uint32_t count) { setU32At(kValenceAt, count); }

    friend bool operator==(const CatalogRecord&, const CatalogRecord&) = default;

private:
    std::uint16_t u16At(int offset) const;
    std::uint32_t u32At(int offset) const;
    std::uint64_t u64At(int offset) const;
    void setU16At(int offset, std::uint16_t value);
    void setU32At(int offset, std::uint32_t value);
    void setU64At(int offset, std::uint64_t value);
    void setFieldAt(int offset, QByteArrayView bytes);

    QByteArray m_bytes;
};
