#pragma once

#include "infolist/InfoListboxModul.h"
#include "metadata/ItemMetadata.h"
#include "platform/Date.h"
#include "items/FolderItem.h"

#include <QColor>
#include <QString>

#include <functional>

// The values of the Info area (fields 2 to 19) for one item, built from one look at it, and the
// text rules they use.
namespace StandardInfoRows {

using Values = std::array<QString, InfoListboxModul::kInfoFieldCount>;

// What painting and clicks need of the item besides its values.
struct ItemState {
    bool isvolume = false;
    int FileKind = 0;             // kind bits of the metadata reader
    int glab = 0;                 // Finder label 0 to 7
    QColor labelc;
    QString Epathstring;          // "Documents/Report.txt/": below the home folder, each name ended by "/"
};

using SpecialData = ::SpecialData;

// The size text of an item (the size texts' rule); a folder's is empty until counted.
using SizeText = std::function<QString(const FolderItem& item)>;

// Fills fields 2 to 19 for item; a nil or missing item writes nothing. The item is looked at
// once (a snapshot); its special data come from special.
void MStandardinfo(const FolderItem& item, const SpecialData& special, const SizeText& Msizestring,
                   Values& EEInfo, ItemState& state);

// Rows 11 to 19, the image facts among the standard rows (a movie's size, duration and media
// types in rows 12 to 14), from the special data alone.
void MspecialRows(const SpecialData& special, Values& EEInfo);

// "Mo, 14.12.26, 00:41:12": the weekday's first two letters, the short date, the long time.
QString catalogDateText(const Date& date);
// The kind of an item as the desktop names it (ItemKinds' content type): an alias names its
// target's kind.
QString MCreatorName(const FolderItem& item);

// The texts made of the special data.
QString resolutionText(const SpecialData& special);
QString dimensionsText(const SpecialData& special);
QString pagesText(const SpecialData& special);
QString dataFormatText(const SpecialData& special);
QString colourText(const SpecialData& special);

// A figure with its thousands grouped and no decimals ("###,###,###,###,###,##0").
QString groupedNumber(double value);

}
