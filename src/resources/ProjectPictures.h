#pragma once

#include "multimedia/Picture.h"
#include "multimedia/Sound.h"

#include <QCursor>

#include <memory>
#include <span>

// One accessor per built-in item, named as the item. A picture or the sound is read on first use
// and then shared for the whole run; a cursor is read anew on every call. Without the
// application or its resources every accessor raises NilObjectException; a missing plain
// picture or sound gives nullptr, a missing transparent picture raises NilObjectException.
#define PICTURE(name, id, transparent, width, height, look, glyph, colour) PictureRef name();
#define CURSOR(name, id, hotX, hotY, look) std::unique_ptr<QCursor> name();
#define SOUND(name, id, look) SoundRef name();
#define ICON(name, id, look, glyph, colour) PictureRef name();
#include "resources/ProjectItems.def"
#undef PICTURE
#undef CURSOR
#undef SOUND
#undef ICON

namespace ProjectPictures {

enum class Kind { Picture, MouseCursor, Sound };

struct Item {
    const char* name;
    int id;
    Kind kind;
    bool transparent;
    int width;               // of the artwork as drawn; 0 for cursors and the sound
    int height;
    PictureRef (*picture)();                      // the accessor of the item's kind
    std::unique_ptr<QCursor> (*cursor)();
    SoundRef (*sound)();
};

std::span<const Item> items();

// The menu icons, by their own ids (which may equal a picture's).
struct MenuIcon {
    const char* name;
    int id;
    PictureRef (*picture)();
};

std::span<const MenuIcon> menuIcons();

}
