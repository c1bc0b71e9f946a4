#include "metadata/ItemWrites.h"

#include "formats/ResultCodes.h"

namespace ItemWrites {

int replaceData(FileReplacement& replacement, const QByteArray& bytes)
{
    if (const int err = replacement.write(bytes); err != 0)
        return err;
    return replacement.commit();
}

int openOrCreateFork(const FolderItem& item, const QString& type, std::unique_ptr<ItemResourceFork>& fork)
{
    int err = 0;
    if (item.ResourceForkLength() > 0) {
        fork = item.OpenResourceFork(&err);
        if (!fork)
            return err != 0 ? err : ResultCodes::kDamagedFork;
        return 0;
    }
    fork = item.CreateResourceFork(type, &err);
    if (!fork)
        return err != 0 ? err : ResultCodes::kIOError;
    return 0;
}

int putResource(ItemResourceFork& fork, const QString& type, int id, const QByteArray& data)
{
    return fork.hasResource(type, id) ? fork.ReplaceResource(data, type, id, QString())
                                      : fork.AddResource(data, type, id, QString());
}

}
