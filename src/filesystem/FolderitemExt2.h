#pragma once

#include "platform/FolderItem.h"

#include <QString>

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

}
