#pragma once

#include "platform/ResourceFork.h"

// The program's own pictures, cursors and sound, compiled into it from the generated artwork.
class CompiledResources : public ResourceFork {
public:
    CompiledResources();

    PictureRef readPicture(int id) override;
    std::unique_ptr<QCursor> readCursor(int id) override;
    SoundRef readSound(int id) override;
    PictureRef readIcon(int id) override;
};
