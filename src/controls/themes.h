#pragma once

#include "multimedia/Picture.h"

// The title-bar box pictures, chosen once at start for the appearance (Masse::Eaquacolor).
namespace themes {

inline PictureRef ButtN;             // close box, normal
inline PictureRef ButtCloseMO;       // close box under the mouse
inline PictureRef ButtCloseMD;       // close box pressed
inline PictureRef ButtminiN;         // small close box, normal
inline PictureRef ButtminiMO;        // small close box under the mouse
inline PictureRef ButtminiD;         // small close box pressed
inline PictureRef ButtshadeD;        // shade box pressed
inline PictureRef ButtGlobalLangM;   // wide box, normal and under the mouse
inline PictureRef ButtGlobalLangD;   // wide box pressed

void Themeini();
void Themebutts();

}
