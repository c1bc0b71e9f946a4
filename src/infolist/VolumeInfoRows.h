#pragma once

#include "infolist/StandardInfoRows.h"

// The values of the Volume area: field 0 on the area's header and, while the area is open,
// fields 171 to 187, for the volume that holds an item.
namespace VolumeInfoRows {

// With the area closed only field 0, a one-line summary; open, the name and every row.
// A nil or missing item, or one whose volume cannot be read, leaves the values as they were.
void MinfoVol(const FolderItem& item, bool Volisopen, StandardInfoRows::Values& EEInfo);

// "1,50 GB (1,610,612,736 Bytes)": the short size text and the exact figure.
QString byteText(double bytes);

}
