#pragma once

#include "items/FolderItem.h"

#include <QString>

// Opening one item as a double click would, the web addresses of web-location files, and the
// new folder, text file or RTF file made beside the current item.
namespace FileLaunch {

// 0 when the item was handed on (or there was nothing to do: a folder, a missing item, which
// beeps), else the opener's result.
int Mfile_launch(const FolderItem& item);
// Opens url (trimmed) with the user's browser or mail program; only http, https, ftp and
// mailto addresses are handed on. type and creator named the wanted browser and are not read.
// 0 when it was opened, -50 for any other address, -10814 when nothing took it.
int Mfile_launchURL(const QString& url, const QString& type, const QString& creator);
// kind 0 a folder, 1 an empty text file, 2 an empty RTF document, made in the folder that
// holds the current item under a free "untitled" name and then shown; a beep when there is
// no current item or the item cannot be made. Answers the result code.
int Mfile_Makefolder(int kind);

// The name for the new item in folder: base + extension, else base + " 2" + extension, ...
QString freeName(const FolderItem& folder, const QString& base, const QString& extension);

// What an empty RTF document holds.
inline constexpr char kEmptyRtf[] = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Helvetica;}}\\f0\\fs24 \\par\n}\n";

}
