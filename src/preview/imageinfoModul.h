#pragma once

#include <functional>

class QWidget;

// The image-info window's size and the loupe's edge, kept for the rest of the run (never
// stored): the next window of any view opens as large as the last one closed.
namespace imageinfoModul {

inline int Eimageinfow = 0;        // width of the last closed info window; 0 before any
inline int Eimageinfoh = 0;
inline int EimageinfoPsize = 0;    // edge of the loupe picture as last set from the loupe canvas

// The loupe's edge: EimageinfoPsize, never below 120.
int getimageinfoPsize();
// Called with the loupe canvas's width and height after each resize: the larger one counts.
void setimageinfoPsize(int width, int height);

// A hook the presentation may install while it runs, moving a window into its window group so
// that the info window shows above it; nothing installs one by default.
inline std::function<void(QWidget*)> joinSlideshowGroup;

}
