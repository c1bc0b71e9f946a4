#pragma once

#include <QString>

// Columns of the catalog-info view.
namespace catinfomodul {

inline bool Eshowtype = false;     // catalog-info view shows the type column
inline bool EInfoshowHex = false;  // catalog-info view shows the hex column

}
