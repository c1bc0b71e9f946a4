#pragma once

#include "multimedia/Picture.h"
#include "multimedia/Sound.h"

#include <QCursor>
#include <QHash>

#include <memory>

// Resources read by id: pictures, cursors and sounds. Besides the reads it holds the cache slots
// of the items read through it, which live as long as it does.
class ResourceFork {
public:
    virtual ~ResourceFork() = default;

    virtual bool isOpen() const { return true; }
    virtual PictureRef readPicture(int id) = 0;                    // nullptr when missing
    virtual std::unique_ptr<QCursor> readCursor(int id) = 0;       // nullptr when missing
    virtual SoundRef readSound(int id) = 0;                         // nullptr when missing
    // Menu icons have ids of their own.
    virtual PictureRef readIcon(int id) { Q_UNUSED(id) return nullptr; }

    PictureRef& pictureSlot(int id);
    SoundRef& soundSlot(int id);
    PictureRef& iconSlot(int id);

private:
    QHash<int, PictureRef> m_pictureSlots;
    QHash<int, SoundRef> m_soundSlots;
    QHash<int, PictureRef> m_iconSlots;
};
