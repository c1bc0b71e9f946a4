#pragma once

#include "platform/Picture.h"
#include "platform/Sound.h"

#include <QCursor>
#include <QHash>

#include <memory>

// The application's own resources, read by id: pictures, cursors and sounds. Besides the reads
// it holds the cache slots of the items read through it, which live as long as it does.
class ResourceFork {
public:
    virtual ~ResourceFork();

    virtual bool isOpen() const { return true; }
    virtual PictureRef readPicture(int id) = 0;                    // nullptr when missing
    virtual std::unique_ptr<QCursor> readCursor(int id) = 0;       // nullptr when missing
    virtual SoundRef readSound(int id) = 0;                         // nullptr when missing
    // Menu icons have ids of their own.
    virtual PictureRef readIcon(int id) { Q_UNUSED(id) return nullptr; }

    PictureRef& pictureSlot(int id);
    SoundRef& soundSlot(int id);
    PictureRef& iconSlot(int id);

    // The fork a test put in place of the application's own, or nullptr.
    static ResourceFork* installed();
    static void install(ResourceFork* fork);

private:
    QHash<int, PictureRef> m_pictureSlots;
    QHash<int, SoundRef> m_soundSlots;
    QHash<int, PictureRef> m_iconSlots;
};
