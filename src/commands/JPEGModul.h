#pragma once

#include <QString>

// Options of the lossless JPEG transformation.
namespace JPEGModul {

inline int EJPEGCopyOption = 0;           // lossless JPEG transformation: markers kept ("Keep JPEG marker" pop-up)
inline bool EJPEGOptimizeCoding = false;  // lossless JPEG transformation: "Optimize coding"
inline bool EJPEGProgressive = false;     // lossless JPEG transformation: "Progressive"
inline bool EJPEGTrim = false;            // lossless JPEG transformation: "Trim"
inline int EJPEGmakePreview = 0;          // lossless JPEG transformation: preview to create (pop-up)
inline int EJPEGDebuglevel = 0;           // lossless JPEG transformation: the transformer's debug output

}
