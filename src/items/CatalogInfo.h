#pragma once

#include "formats/CatalogRecord.h"
#include "items/FolderItem.h"
#include "platform/MemoryBlock.h"

#include <cstdint>

// An item's catalog record (formats/CatalogRecord: the File Manager's 144-byte FSCatalogInfo
// layout, its whichInfo bits and offsets) built from what Linux keeps (statx, the sidecar,
// the folder's .hidden) and written back to the same places. Readers of raw catalog records
// need no other source.
namespace CatalogInfo {

// The program's "This operation is not supported.": the kernel alone sets the attribute date.
inline constexpr int kNotSupported = -778012;

// Fills the parts named by whichInfo (CatalogRecord's bits) into record (made afresh,
// CatalogRecord::kSize bytes); the rest stays zero. -43 for a nil or missing item; a sidecar
// that cannot be read gives its code.
int read(const FolderItem& item, std::uint32_t whichInfo, MemoryBlock& record);
// Changes exactly the parts named by whichInfo: the dates, the Finder info and the extended
// Finder info. Reads the sidecar first and writes nothing when that fails. Any other part,
// and a nil block or one shorter than a record, answers -50; the attribute date answers
// kNotSupported.
int write(const FolderItem& item, std::uint32_t whichInfo, const MemoryBlock& record);
// Lets the kernel stamp the item's attribute date (ctime) with the present moment.
int touchAttributeDate(const FolderItem& item);

}
