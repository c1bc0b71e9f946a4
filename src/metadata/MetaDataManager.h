#pragma once

#include "metadata/ItemMetadata.h"
#include "items/FolderItem.h"

#include <QString>

class ItemBytes;

// The standard metadata templates.
namespace MetaDataManager {

inline QString IptcStandardfile;  // name of the IPTC template chosen as the standard
inline QString QTUDstandardfile;  // name of the QuickTime user-data template chosen as the standard

// The kinds of an item, as bits: a kind that needs two sets both.
inline constexpr int kSpecialImage = 0x1;     // images, PDF files, IPTC templates
inline constexpr int kSpecialTIFF = 0x2;
inline constexpr int kSpecialEPS = 0x4;
inline constexpr int kSpecialPSD = 0x8;
inline constexpr int kSpecialJPEG = 0x10;
inline constexpr int kSpecialPICT = 0x20;
inline constexpr int kSpecialGIF = 0x40;
inline constexpr int kSpecialNEF = 0x80;
inline constexpr int kSpecialMovie = 0x4000;  // movies, sounds, user-data templates
inline constexpr int kSpecialSound = 0x10000; // always with kSpecialMovie
inline constexpr int kSpecialPDF = 0x80000;   // always with kSpecialImage

// ORs the item's kind flags into kind and fills `into` with the special data of its kind,
// leaving the texts its reader does not set as they were (the caller empties them first).
// The kind comes from the item's type and suffix, tested in a fixed order; the reader is the
// one the file's own signature fits, when it has one of a kind with a reader. The reader's
// result, 0 when none ran, -1 (kind 0) for a nil or missing item.
// bytes, when given, are the item's data as read so far.
int MGetSpecial(const FolderItem& item, int& kind, SpecialData& into, ItemBytes* bytes = nullptr);

// A length at 72 dpi in millimetres and in inches.
double pixToMMAt72dpi(double pixels);
double pixToInchAt72dpi(double pixels);

}
