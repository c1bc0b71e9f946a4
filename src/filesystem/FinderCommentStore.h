#pragma once

#include "platform/FolderItem.h"

#include <QString>

// Where Finder comments are kept. The application installs the store that writes them into the
// item's sidecar; tests install their own.
class FinderCommentStore {
public:
    virtual ~FinderCommentStore();

    // The item's comment after the call is comment; answers a result code, 0 when written.
    virtual int setComment(const FolderItem& item, const QString& comment) = 0;

    // The store in use; null while none is installed.
    static FinderCommentStore* current();
    static void install(FinderCommentStore* store);
};
