/*
 * Renames items and looks up children by name. MsetLongFileName filters out missing items and
 * passes the rest to FSRename, which does the rename and then tells ItemRenames, so that holders
 * of the old item can follow. Failures come back as result codes, and exceptions are reported and
 * turned into codes too.
 */
#include "filesystem/LongNames.h"

#include "filesystem/FolderitemExt2.h"
#include "filesystem/ItemRenames.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"

namespace FolderitemExt {

int MsetLongFileName(const FolderItem& item, const QString& newName, bool flag, FolderItem& newItem)
{
    Q_UNUSED(flag);
    try {
        if (!FolderitemExt2::FSExists(item))
            return 0;
        // A separate result lets a caller pass one object as both item and newItem. FSRename
        // assigns its output before tell reads the old item, so there the two must be different
        // objects.
        FolderItem renamed;
        const int error = FolderitemExt2::FSRename(item, newName, renamed);
        newItem = renamed;
        return error;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MsetLongFileName"));
        return ResultCodes::kIOError;
    }
}

int FSMakeFSRefUnicodeTB(const FolderItem& folder, const QString& name, FolderItem& child)
{
    try {
        if (!FolderitemExt2::FSExists(folder))
            return ResultCodes::kFileNotFound;
        const FolderItem found = folder.TrueChild(name);
        if (!FolderitemExt2::FSExists(found))
            return ResultCodes::kFileNotFound;
        child = found;
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FSMakeFSRefUnicodeTB"));
        return ResultCodes::kFileNotFound;
    }
}

}

namespace FolderitemExt2 {

int FSRename(const FolderItem& item, const QString& newName, FolderItem& newItem)
{
    try {
        if (!FSExists(item))
            return ResultCodes::kFileNotFound;
        // The rename never replaces (RENAME_NOREPLACE), and the sidecar follows or the rename is
        // undone: nothing to mark as busy meanwhile.
        FolderItem renamed;
        if (const int error = item.renameTo(newName, &renamed); error != 0) {
            newItem = item;
            return error;
        }
        newItem = renamed;
        // Told only after the rename has succeeded; tell stays silent when the path did not
        // change.
        ItemRenames::shared().tell(item, renamed);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FSRename"));
        newItem = item;
        return ResultCodes::kIOError;
    }
}

}
