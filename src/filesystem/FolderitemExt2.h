#pragma once

#include "platform/Date.h"
#include "items/FolderItem.h"
#include "platform/MemoryBlock.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// Existence, identity and path questions about items, asked the same way everywhere.
// Stateless; predicates answer false and strings "" for a nil or missing item.
namespace FolderitemExt2 {

inline constexpr int kDifferentVolumes = -1303;      // diffVolErr
inline constexpr int kDifferentObjects = -1420;      // the two references name different objects

bool FSExists(const FolderItem& item);
// 0 when both name the same object (hard links included); -43 when either is missing; -1 for
// two different volumes; otherwise the code for different volumes or objects.
int FSZCompareFSRefs(const FolderItem& a, const FolderItem& b);
// Same volume, same containing folder, same name.
bool FSSameItem(const FolderItem& a, const FolderItem& b);
// True when folder lies on item's chain of parents.
bool IsFmyParent(const FolderItem& item, const FolderItem& folder);
QString validMacType(const FolderItem& item);
QString validMacCreator(const FolderItem& item);
// The POSIX path made safe to paste into a shell command line: every character but ASCII
// letters, digits, "/" and "." gets a backslash; control characters (a line break above all,
// which a backslash would turn into a line continuation) and bytes that are no UTF-8 are
// written as $'\xHH'.
QString FolderitemToUnixPath(const FolderItem& item);
// folder's child name, aliases not resolved; nil when folder is nil or missing.
FolderItem FScheckedTrueitem(const FolderItem& folder, const QString& name);

// References (FileReferences has our FSRef layout; an FSSpec is vRefNum i16 at 0, parID i32
// at 2, a Str63 name at 6). FSXFolderitemToFSRef: nil for a missing item; FSZFolderitemToFSRef:
// 0, or -43 with ref nil. FSXGetFSRef: the folder dirID of volume vRefNum, nil when unknown.
MemoryBlock FSXFolderitemToFSRef(const FolderItem& item);
int FSZFolderitemToFSRef(const FolderItem& item, MemoryBlock& ref);
MemoryBlock FSXGetFSRef(int vRefNum, qint64 dirID);
// The item of a reference: 0, a File Manager code, or the codes of the walk down from the
// volume (-7052 a folder on the way up, -7053 no such volume, -7054 a name on the way down).
int GetFolderitemFromFSRef(const MemoryBlock& ref, FolderItem& item);
int GetFolderitemFromFSSpec(const MemoryBlock& location, FolderItem& item);
// The parts whichInfo names into catInfo, the Unicode name (HFSUniStr255), the FSSpec and the
// parent's FSRef; -77777 when a block is nil.
int FSGetCatalogInfo(const MemoryBlock& ref, std::uint32_t whichInfo, MemoryBlock& catInfo, MemoryBlock& name,
                     MemoryBlock& location, MemoryBlock& parentRef);

// Changed after since: -2 when the modification date (with withAttributes also the attribute
// date) lies after since and not in the future, 0 when not, -1 when it cannot be told.
int FSisFileModifiedsince(const FolderItem& item, const std::optional<Date>& since, bool withAttributes);
// The same over two lists that must hold the same items in the same order (else -1).
int FSisAFileModifiedSince(const QList<FolderItem>& items, const QList<FolderItem>& items2,
                           const std::optional<Date>& since, bool withAttributes);

}
