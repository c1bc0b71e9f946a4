#pragma once

#include "items/FolderItem.h"
#include "platform/Installable.h"

#include <QString>

// Where Finder comments are kept: in the item's sidecar, where a Mac finds them again. Tests
// install a store of their own.
class FinderCommentStore : public Installable<FinderCommentStore> {
public:
    virtual ~FinderCommentStore() = default;

    // The item's comment after the call is comment; answers a result code, 0 when written.
    virtual int setComment(const FolderItem& item, const QString& comment);

    // Sets item's Finder comment through the current store; answers its result code, and a
    // nil item is a failure, never a silent success. File managers watch the disk, so nothing
    // else needs telling.
    static int Mfile_SetFileComment(const FolderItem& item, const QString& comment);

    static FinderCommentStore& standard();   // the sidecar store
};
