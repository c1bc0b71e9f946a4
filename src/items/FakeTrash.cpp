/*
 * Logs each trash request and replays queued results in order.
 */
#include "items/FakeTrash.h"

FakeTrash::FakeTrash()
{
    install(this);
}

int FakeTrash::moveToTrash(const FolderItem& item)
{
    asked << item;
    return results.isEmpty() ? 0 : results.takeFirst();
}
