#pragma once

// Zooming the main window out of sight and back. Zooming out fades the window, parks it above
// the screen and hides its open companion windows; zooming in brings them back. The fades run
// on a timer: the zoom state is set before a fade starts, and while one runs neither direction
// starts again, so a second hot key in the middle of a zoom does nothing.
namespace Zoom {

void Mzoomin();
void Mzoomout();

// A fade of the main window is running.
bool zooming();

}
