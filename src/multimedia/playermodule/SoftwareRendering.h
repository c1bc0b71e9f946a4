#pragma once

// Whether the window system's GL draws on the processor, asked of the GL driver itself.
namespace SoftwareRendering {

// True for Mesa's llvmpipe and softpipe (a virtual X server, a machine without a graphics
// driver); false where it cannot say (no X11, a driver without the query). The first call
// loads the GL driver.
bool glDrawsOnProcessor();

}
