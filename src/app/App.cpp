#include "app/App.h"

#include "filesystem/FinderCommentStore.h"
#include "foundation/Exc.h"
#include "platform/ResultCodes.h"

namespace App {

int Mfile_SetFileComment(const FolderItem& item, const QString& comment)
{
    try {
        if (item.isNil())
            return ResultCodes::kFileNotFound;
        FinderCommentStore* store = FinderCommentStore::current();
        if (!store)
            return ResultCodes::kIOError;
        // File managers watch the disk, so nothing else needs telling.
        return store->setComment(item, comment);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.Mfile_SetFileComment"));
        return ResultCodes::kIOError;
    }
}

}
