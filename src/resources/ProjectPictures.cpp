/*
 * Expands ProjectItems.def into an accessor per item and into two constant tables that point at
 * those accessors. An accessor first checks that the application object exists and its resources
 * are open, then looks in the fork's slot for the id and reads the resource if the slot is empty.
 * Cursors have no slot and go straight to the fork.
 */
#include "resources/ProjectPictures.h"

#include "foundation/NilObjectException.h"
#include "resources/ApplicationResources.h"

#include <QCoreApplication>

namespace {

// The application's resources: the compiled-in ones unless a test installed others.
ResourceFork& applicationFork()
{
    if (!QCoreApplication::instance())
        throw NilObjectException("no application object");
    ResourceFork& fork = ApplicationResources::current();
    if (!fork.isOpen())
        throw NilObjectException("the application's resources cannot be opened");
    return fork;
}

PictureRef projectPicture(int id, bool transparent)
{
    ResourceFork& fork = applicationFork();
    // A reference, so that assigning to slot below stores the picture in the fork for later calls.
    PictureRef& slot = fork.pictureSlot(id);
    if (slot)
        return slot;
    slot = fork.readPicture(id);
    // Runs just after a read, since a filled slot has already returned. A missing picture leaves
    // the slot empty, so the next call tries the read again.
    if (transparent) {
        if (!slot)
            throw NilObjectException("a transparent picture is missing");
        slot->setTransparent(1);
    }
    return slot;
}

// Read on first use, then shared from the fork's slot.
template <typename Ref, typename Read>
Ref sharedIn(Ref& slot, Read read)
{
    // An empty result is not remembered: a missing icon or sound is looked for again on each call.
    if (!slot)
        slot = read();
    return slot;
}

PictureRef projectIcon(int id)
{
    ResourceFork& fork = applicationFork();
    return sharedIn(fork.iconSlot(id), [&] { return fork.readIcon(id); });
}

std::unique_ptr<QCursor> projectCursor(int id)
{
    return applicationFork().readCursor(id);
}

SoundRef projectSound(int id)
{
    ResourceFork& fork = applicationFork();
    return sharedIn(fork.soundSlot(id), [&] { return fork.readSound(id); });
}

}

#define PICTURE(name, id, transparent, width, height, look, glyph, colour) \
    PictureRef name() { return projectPicture(id, transparent != 0); }
#define CURSOR(name, id, hotX, hotY, look) \
    std::unique_ptr<QCursor> name() { return projectCursor(id); }
#define SOUND(name, id, look) \
    SoundRef name() { return projectSound(id); }
#define ICON(name, id, look, glyph, colour) \
    PictureRef name() { return projectIcon(id); }
#include "resources/ProjectItems.def"
#undef PICTURE
#undef CURSOR
#undef SOUND
#undef ICON

namespace ProjectPictures {

namespace {

// &::name takes the global accessor defined above. An Item fills the one function pointer that
// fits its kind and leaves the other two null.
#define PICTURE(name, id, transparent, width, height, look, glyph, colour) \
    {#name, id, Kind::Picture, transparent != 0, width, height, &::name, nullptr, nullptr},
#define CURSOR(name, id, hotX, hotY, look) {#name, id, Kind::MouseCursor, false, 0, 0, nullptr, &::name, nullptr},
#define SOUND(name, id, look) {#name, id, Kind::Sound, false, 0, 0, nullptr, nullptr, &::name},
// Icons stay out of this table because their ids may equal a picture's.
#define ICON(name, id, look, glyph, colour)
constexpr Item kItems[] = {
#include "resources/ProjectItems.def"
};
#undef PICTURE
#undef CURSOR
#undef SOUND
#undef ICON

#define PICTURE(name, id, transparent, width, height, look, glyph, colour)
#define CURSOR(name, id, hotX, hotY, look)
#define SOUND(name, id, look)
#define ICON(name, id, look, glyph, colour) {#name, id, &::name},
constexpr MenuIcon kMenuIcons[] = {
#include "resources/ProjectItems.def"
};
#undef PICTURE
#undef CURSOR
#undef SOUND
#undef ICON

}

std::span<const Item> items()
{
    return kItems;
}

std::span<const MenuIcon> menuIcons()
{
    return kMenuIcons;
}

}
