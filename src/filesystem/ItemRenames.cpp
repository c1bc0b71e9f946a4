/*
 * Announces a rename through one shared object, and only when both items exist as objects and
 * their paths differ.
 */
#include "filesystem/ItemRenames.h"

ItemRenames& ItemRenames::shared()
{
    static ItemRenames renames;
    return renames;
}

void ItemRenames::tell(const FolderItem& before, const FolderItem& after)
{
    if (!before.isNil() && !after.isNil() && before.nativePath() != after.nativePath())
        emit renamed(before, after);
}
