#pragma once

#include <QString>

#include <memory>

class PPictureClass;

// The item display's shared picture holder, the picture size limit and the magnifier.
namespace PPictureClassGlobals {

inline int EmaxOriginalsize = 0;        // pictures smaller than this many pixels are shown directly, without a stored preview
inline double ELupeFactor = 0.0;        // magnifier factor as last chosen with its minus and plus buttons (1 to 9); stored as its whole part
inline bool ELupeFromOriginal = false;  // magnifier works on the original picture
inline bool ELupeshow1zu1 = false;      // magnifier shows the file's pixels one to one; not stored

// The factor the loupe works with at a displayed scale: one to one shows 1 / scale without
// touching the chosen factor, so the stored one never becomes a fraction cut to 0.
double loupeFactor(double displayedScale);

// The pictures of the shown item while it is an image or PDF; none otherwise.
inline std::shared_ptr<PPictureClass> EPPictureC;

// Makes the shared holder when there is none.
void MshowPreviewCheckPictureClass();

}
