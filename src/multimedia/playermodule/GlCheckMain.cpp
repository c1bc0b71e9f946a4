// pendrimory-glcheck [DISPLAY]: whether the X display's GL draws on the processor, asked in a
// process of its own. The question loads the GL driver, whose compiler library can never be
// unloaded again: asked by the program, it would stay in its memory, tens of megabytes, for a
// video output the answer may rule out. The answer is the line it prints, "processor" or
// "device"; nothing when the display could not be opened.
#include "multimedia/playermodule/GlxRenderer.h"

#include <X11/Xlib.h>

#include <cstdio>

int main(int argc, char* argv[])
{
    Display* display = XOpenDisplay(argc > 1 ? argv[1] : nullptr);
    if (!display)
        return 1;
    const bool onProcessor = GlxRenderer::drawsOnProcessor(display);
    std::puts(onProcessor ? "processor" : "device");
    std::fflush(stdout);
    XCloseDisplay(display);
    return 0;
}
