#pragma once

#include <QString>

// Columns of the catalog-info view.
namespace catinfomodul {

inline bool Eshowtype = false;     // catalog-info view shows the type column
inline bool EInfoshowHex = false;  // catalog-info view shows the hex column
// The column widths the last catalog-info view opened or closed with; kept for the run only.
inline QString EcatInfoColumnwidth;

}
