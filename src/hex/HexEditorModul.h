#pragma once

#include <QString>

// Panels of the hex views.
namespace HexEditorModul {

inline bool EHexShowValues1 = false;  // hex view of the main window: value column shown
inline bool EHexshowvalues2 = false;  // hex view of the preview windows: value column shown
inline bool EHexShowHelper1 = false;  // hex view of the main window: side panel shown
inline bool EHexshowhelper2 = false;  // hex view of the preview windows: side panel shown
inline int EHexWhichFork = 0;         // fork the hex views show: 0 data, 1 resource; not stored

}
