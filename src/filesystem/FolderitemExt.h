#pragma once

#include "items/FolderItem.h"
#include "platform/MemoryBlock.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>

// Colon paths to items and back, children checked for existence, a file's text. Stateless.
namespace FolderitemExt {

// A hook sounded when a file's content cannot be read; other code may install one, and nothing
// does by default.
inline std::function<void()> Beep;

// The item of an HFS path, aliases not resolved (MGetTrueFolderitem) or resolved
// (MGetFolderitem). "" is the application's folder. Paths of 255 characters or more are
// walked name by name, with or without the final ":"; nil when a folder on the way is missing.
FolderItem MGetTrueFolderitem(const QString& path);
FolderItem MGetFolderitem(const QString& path);
// "Volume:Folder:Name:" of display names; a ":" inside a name shows as "/". Mabsolutepath
// keeps only what Mac Roman can write ("?" for the rest).
QString Mabsolutepath(const FolderItem& item);
QString MabsoluteDisppath(const FolderItem& item);
QString MabsolutepathUTF8(const FolderItem& item);
// The item's 70-byte FSSpec: vRefNum i16 at 0, parID i32 at 2, the Str63 name at 6
// (FSSpecName); 0, or -43 when the item is missing.
int FolderitemToFSSpec(const FolderItem& item, MemoryBlock& location);
// The existing child called name that lies in folder, or nil.
FolderItem McheckDirForFileExists(const FolderItem& folder, const QString& name);
// The whole data fork as text; "" (and a beep) when it cannot be read.
QString MD_GetFileContentTEXT(const FolderItem& item);
// The whole data fork byte for byte; empty (and a beep) when it cannot be read.
QByteArray MD_GetFileContentBytes(const FolderItem& item);
// The file read as a picture at its full size; a null image when it is none.
QImage MD_GetFileContentPICT(const FolderItem& item);
// Mac type "PDF " or the suffix ".pdf" in either case; false for nil or a missing item.
bool MisPDF(const FolderItem& item);

}
