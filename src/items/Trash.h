#pragma once

#include "items/FolderItem.h"
#include "platform/Installable.h"

// Moving items to the desktop's Trash, where the user can put them back from. The real one
// follows the freedesktop Trash layout; tests install a fake.
class Trash : public Installable<Trash> {
public:
    virtual ~Trash() = default;
    // 0 once the item (with its sidecar) lies in the Trash; a result code otherwise, and the
    // item is where it was.
    virtual int moveToTrash(const FolderItem& item) = 0;

    static Trash& standard();
};
