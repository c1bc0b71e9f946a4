#pragma once

#include <QString>

// Picture size limit and magnifier.
namespace PPictureClassGlobals {

inline int EmaxOriginalsize = 0;        // pictures smaller than this many pixels are shown directly, without a stored preview
inline double ELupeFactor = 0.0;        // magnifier factor; a Double stored as its whole part
inline bool ELupeFromOriginal = false;  // magnifier works on the original picture

}
