#pragma once

#include "resources/ApplicationResources.h"

// The program's own pictures, cursors and sound, compiled into it from the generated artwork.
class CompiledResources : public ApplicationResources {
public:
    CompiledResources();

    PictureRef readPicture(int id) override;
    std::unique_ptr<QCursor> readCursor(int id) override;
    SoundRef readSound(int id) override;
    PictureRef readIcon(int id) override;
};
