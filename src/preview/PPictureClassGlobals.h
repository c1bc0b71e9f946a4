#pragma once

#include <QString>

#include <memory>

class PPictureClass;

// The item display's shared picture holder, the picture size limit and the magnifier.
namespace PPictureClassGlobals {

inline int EmaxOriginalsize = 0;        // pictures smaller than this many pixels are shown directly, without a stored preview
inline double ELupeFactor = 0.0;        // magnifier factor; a Double stored as its whole part
inline bool ELupeFromOriginal = false;  // magnifier works on the original picture

// The pictures of the shown item while it is an image or PDF; none otherwise.
inline std::shared_ptr<PPictureClass> EPPictureC;

// Makes the shared holder when there is none.
void MshowPreviewCheckPictureClass();

}
