/*
 * Passes a comment to the installed store, whose default version writes it through the item
 * itself. The static entry turns nil away first, so a replacement store does not receive a nil
 * item from it.
 */
#include "filesystem/FinderCommentStore.h"

#include "formats/ResultCodes.h"
#include "foundation/Exc.h"

int FinderCommentStore::setComment(const FolderItem& item, const QString& comment)
{
    try {
        if (item.isNil())
            return ResultCodes::kFileNotFound;
        return item.setComment(comment);
    } catch (...) {
        // An exception becomes kIOError, so callers deal with result codes alone.
        Exc::MR(std::current_exception(), QStringLiteral("FinderCommentStore.setComment"));
        return ResultCodes::kIOError;
    }
}

int FinderCommentStore::Mfile_SetFileComment(const FolderItem& item, const QString& comment)
{
    if (item.isNil())
        return ResultCodes::kFileNotFound;
    return current().setComment(item, comment);
}

FinderCommentStore& FinderCommentStore::standard()
{
    static FinderCommentStore sidecar;
    return sidecar;
}
