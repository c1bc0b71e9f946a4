#include "resources/ProjectPictures.h"

#include "foundation/NilObjectException.h"
#include "platform/ResourceFork.h"
#include "resources/CompiledResources.h"

#include <QCoreApplication>

namespace {

// The application's resources: the compiled-in ones unless a test installed others.
ResourceFork& applicationFork()
{
    if (!QCoreApplication::instance())
        throw NilObjectException("no application object");
    ResourceFork* fork = ResourceFork::installed();
    if (!fork) {
        static CompiledResources compiled;
        fork = &compiled;
    }
    if (!fork->isOpen())
        throw NilObjectException("the application's resources cannot be opened");
    return *fork;
}

PictureRef projectPicture(int id, bool transparent)
{
    ResourceFork& fork = applicationFork();
    PictureRef& slot = fork.pictureSlot(id);
    if (slot)
        return slot;
    slot = fork.readPicture(id);
    if (transparent) {
        if (!slot)
            throw NilObjectException("a transparent picture is missing");
        slot->setTransparent(1);
    }
    return slot;
}

std::unique_ptr<QCursor> projectCursor(int id)
{
    return applicationFork().readCursor(id);
}

SoundRef projectSound(int id)
{
    ResourceFork& fork = applicationFork();
    SoundRef& slot = fork.soundSlot(id);
    if (!slot)
        slot = fork.readSound(id);
    return slot;
}

}

#define PICTURE(name, id, transparent, width, height, look, glyph, colour) \
    PictureRef name() { return projectPicture(id, transparent != 0); }
#define CURSOR(name, id, hotX, hotY, look) \
    std::unique_ptr<QCursor> name() { return projectCursor(id); }
#define SOUND(name, id, look) \
    SoundRef name() { return projectSound(id); }
#include "resources/ProjectItems.def"
#undef PICTURE
#undef CURSOR
#undef SOUND

namespace ProjectPictures {

namespace {

#define PICTURE(name, id, transparent, width, height, look, glyph, colour) \
    {#name, id, Kind::Picture, transparent != 0, width, height, &::name, nullptr, nullptr},
#define CURSOR(name, id, hotX, hotY, look) {#name, id, Kind::MouseCursor, false, 0, 0, nullptr, &::name, nullptr},
#define SOUND(name, id, look) {#name, id, Kind::Sound, false, 0, 0, nullptr, nullptr, &::name},
constexpr Item kItems[] = {
#include "resources/ProjectItems.def"
};
#undef PICTURE
#undef CURSOR
#undef SOUND

}

std::span<const Item> items()
{
    return kItems;
}

}
