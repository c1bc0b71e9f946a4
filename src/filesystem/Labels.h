#pragma once

#include "items/FolderItem.h"

#include <QColor>
#include <QString>

// Finder labels: a number 0 (none) to 7 in bits 1 to 3 of an item's Finder flags, with the
// swatch colour and the name the Finder gives each number.
namespace Labels {

// -77777 when no wrapper can be made, else what writing the flags answered.
int MLabel(const FolderItem& item, int label);
// Black for a number outside 0 to 7.
QColor MgetLabelcolor(int label);
// "" for a number outside 0 to 7.
QString MgetLabelname(int label);

}
