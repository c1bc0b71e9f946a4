#pragma once

// Whether the window system's GL draws on the processor, asked of the GL driver itself.
namespace SoftwareRendering {

// The program beside the modules that asks the driver in a process of its own.
inline constexpr char kCheckProgram[] = "pendrimory-glcheck";
inline constexpr int kCheckMs = 10000;

// True for Mesa's llvmpipe and softpipe (a virtual X server, a machine without a graphics
// driver); false where it cannot say (no X11, a driver without the query, a check that
// failed). Asked through kCheckProgram, so the driver is loaded here only for a GL video
// output; where that program is missing, asked here.
bool glDrawsOnProcessor();

}
