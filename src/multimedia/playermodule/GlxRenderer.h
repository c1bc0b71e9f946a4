#pragma once

// Xlib's own declaration of its display connection.
typedef struct _XDisplay Display;

// What the GL driver of an X display answers about itself.
namespace GlxRenderer {

// True for Mesa's llvmpipe and softpipe (a virtual X server, a machine without a graphics
// driver); false where it cannot say (a driver without the query). Loads the GL driver into
// the process that asks.
bool drawsOnProcessor(Display* display);

}
