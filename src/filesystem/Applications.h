#pragma once

#include "items/FolderItem.h"
#include "platform/MemoryBlock.h"

#include <QString>

// Applications, packages and real folders told apart, a name's extension found, and documents
// opened with a chosen or the default application. Stateless.
namespace FolderitemExt {

inline constexpr int kNoWorkingBlock = -77777;     // item missing, or no block for the answer
inline constexpr int kRequestBasicFlags = 4;       // whichInfo: the flags word only
inline constexpr int kItemIsPackage = 2;           // flags bits
inline constexpr int kItemIsApplication = 4;
inline constexpr int kItemInfoSize = 30;

// A new 30-byte block in info whose first four bytes (big-endian) receive the item's flags
// when whichInfo asks for them; 0, kNoWorkingBlock or -43 for a nil or missing item.
int LSCopyItemInfoForRef(const FolderItem& item, int whichInfo, MemoryBlock& info);
// kind 1 asks "application?", 2 "package?"; kind comes back 1 (yes) or 0. Other codes
// answer 0 with kind 0.
int LSGetInfo(const FolderItem& item, int& kind);
// Mac type "APPL", or what the desktop calls an application.
bool MIsApp(const FolderItem& item);
bool MIsBundle(const FolderItem& item);
// An existing folder that is no package.
bool Mdirectory(const FolderItem& item);
// The index (from 0, UTF-16 code units) where the extension behind the last dot starts; -1
// when the name has none.
int LSGetExtensionInfo(const QString& name);
// Opens document with application, or when application is nil or missing with the one
// OpeningApplications::forItem names (Launcher::kNoTool when it names none). The launch flags have no counterpart on the desktop: defaults, second and third
// are accepted for the callers' sake. kNoWorkingBlock when the document is missing.
int LSOpenfwithApp(const FolderItem& document, const FolderItem& application, bool defaults,
                   bool second, bool third);

}
