#pragma once

#include "platform/FolderItem.h"
#include "platform/MemoryBlock.h"

#include <cstdint>

// An item's catalog record in the File Manager's published FSCatalogInfo layout (144 bytes,
// big-endian), built from what Linux keeps (statx, the sidecar, the folder's .hidden) and
// written back to the same places. Readers of raw catalog records need no other source.
//
//    0 nodeFlags u16     2 volume i16       4 parentDirID u32    8 nodeID u32
//   12 sharingFlags u8  13 userPrivileges   16..55 five UTCDateTime dates (create, content,
//   attribute, access, backup: high seconds u16, low seconds u32, fraction u16)
//   56 userID u32  60 groupID u32  65 userAccess u8  66 mode u16    72 finderInfo[16]
//   88 extFinderInfo[16]  104/112 data logical/physical u64  120/128 resource fork sizes
//  136 valence u32 (folders)  140 textEncodingHint u32
namespace CatalogInfo {

inline constexpr int kRecordSize = 144;

// whichInfo bits, as the File Manager numbers them.
inline constexpr std::uint32_t kNodeFlags = 0x0002;
inline constexpr std::uint32_t kVolume = 0x0004;
inline constexpr std::uint32_t kParentDirID = 0x0008;
inline constexpr std::uint32_t kNodeID = 0x0010;
inline constexpr std::uint32_t kCreateDate = 0x0020;
inline constexpr std::uint32_t kContentMod = 0x0040;
inline constexpr std::uint32_t kAttrMod = 0x0080;
inline constexpr std::uint32_t kAccessDate = 0x0100;
inline constexpr std::uint32_t kBackupDate = 0x0200;
inline constexpr std::uint32_t kPermissions = 0x0400;
inline constexpr std::uint32_t kFinderInfo = 0x0800;
inline constexpr std::uint32_t kFinderXInfo = 0x1000;
inline constexpr std::uint32_t kValence = 0x2000;
inline constexpr std::uint32_t kDataSizes = 0x4000;
inline constexpr std::uint32_t kRsrcSizes = 0x8000;
inline constexpr std::uint32_t kAllDates = 0x03E0;

// Record offsets.
inline constexpr int kNodeFlagsAt = 0;
inline constexpr int kVolumeAt = 2;
inline constexpr int kParentDirIDAt = 4;
inline constexpr int kNodeIDAt = 8;
inline constexpr int kCreateDateAt = 16;
inline constexpr int kContentModAt = 24;
inline constexpr int kAttrModAt = 32;
inline constexpr int kAccessDateAt = 40;
inline constexpr int kBackupDateAt = 48;
inline constexpr int kUserIDAt = 56;
inline constexpr int kGroupIDAt = 60;
inline constexpr int kUserAccessAt = 65;
inline constexpr int kModeAt = 66;
inline constexpr int kFinderInfoAt = 72;
inline constexpr int kFinderFlagsAt = 80;
inline constexpr int kExtFinderInfoAt = 88;
inline constexpr int kDataLogicalSizeAt = 104;
inline constexpr int kDataPhysicalSizeAt = 112;
inline constexpr int kRsrcLogicalSizeAt = 120;
inline constexpr int kRsrcPhysicalSizeAt = 128;
inline constexpr int kValenceAt = 136;
inline constexpr int kTextEncodingAt = 140;

// nodeFlags bits.
inline constexpr std::uint16_t kNodeLocked = 0x0001;
inline constexpr std::uint16_t kNodeResOpen = 0x0004;
inline constexpr std::uint16_t kNodeIsDirectory = 0x0010;
inline constexpr std::uint16_t kNodeHardLink = 0x0100;

// The program's "This operation is not supported.": the kernel alone sets the attribute date.
inline constexpr int kNotSupported = -778012;

// Fills the parts named by whichInfo into record (made afresh, kRecordSize bytes); the rest
// stays zero. -43 for a nil or missing item; a sidecar that cannot be read gives its code.
int read(const FolderItem& item, std::uint32_t whichInfo, MemoryBlock& record);
// Changes exactly the parts named by whichInfo: the dates, the Finder info and the extended
// Finder info. Reads the sidecar first and writes nothing when that fails. Any other part
// answers -50; the attribute date answers kNotSupported.
int write(const FolderItem& item, std::uint32_t whichInfo, const MemoryBlock& record);
// Lets the kernel stamp the item's attribute date (ctime) with the present moment.
int touchAttributeDate(const FolderItem& item);

// An UTCDateTime's whole seconds since 1904 UTC; 0 stays 0 ("never set").
std::int64_t dateAt(const MemoryBlock& record, int offset);
void setDateAt(MemoryBlock& record, int offset, std::int64_t macSeconds);

}
