#include "metadata/ItemWrites.h"

#include "formats/ResultCodes.h"
#include "platform/Ownership.h"
#include "platform/TempFile.h"

namespace ItemWrites {

int replaceData(const FolderItem& item, const QByteArray& bytes)
{
    Ownership::Rights rights;
    if (const int err = Ownership::read(item, rights); err != 0)
        return err;
    TempFile temp(item.nativePath());
    if (temp.status() != 0)
        return temp.status();
    temp.setMode(rights.mode);
    if (const int err = temp.write(bytes); err != 0)
        return err;
    return temp.commit(true);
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
