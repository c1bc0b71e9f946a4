#pragma once

#include "platform/Installable.h"
#include "multimedia/ResourceFork.h"

// The program's own pictures, cursors and sounds: the compiled-in ones unless a test installed
// others.
class ApplicationResources : public ResourceFork, public Installable<ApplicationResources> {
public:
    static ApplicationResources& standard();
};
