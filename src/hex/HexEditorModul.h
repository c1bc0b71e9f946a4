#pragma once

#include <QString>

class HexEdit;

// Panels of the hex views, and the views the rest of the program reaches.
namespace HexEditorModul {

inline bool EHexShowValues1 = false;  // hex view of the main window: value column shown
inline bool EHexshowvalues2 = false;  // hex view of the preview windows: value column shown
inline bool EHexShowHelper1 = false;  // hex view of the main window: side panel shown
inline bool EHexshowhelper2 = false;  // hex view of the preview windows: side panel shown
inline int EHexWhichFork = 0;         // fork the hex views show: 0 data, 1 resource; not stored
inline bool EHexLittleEndian = false; // the side panel reads its values little-endian; not stored
inline int EhexHelperHeight = 0;      // the side panel's height with its value rows
inline int EhexHelperHeightS = 0;     // and with its tool row only

inline HexEdit* EcurrHexEditor = nullptr;   // the view last loaded; cleared by any hide
inline HexEdit* EHexFocus = nullptr;        // the view holding the keyboard focus

}
