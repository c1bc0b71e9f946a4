#pragma once

#include "platform/FileReplacement.h"
#include "platform/FolderItem.h"
#include "platform/ItemResourceFork.h"

#include <QByteArray>
#include <QString>

#include <memory>

// How the metadata writers change an item on disk, shared so that both keep the same rules.
namespace ItemWrites {

// bytes put in place of the data of the file replacement was opened on (and its old data read
// from), as FileReplacement does: a reader sees the old file or the whole new one, a link stays
// a link, and a file changed since it was read is left alone. The sidecar keeps its name and stays.
int replaceData(FileReplacement& replacement, const QByteArray& bytes);

// The item's resource fork opened, or made with type when it has none. A fork that is there
// but does not read is reported, never replaced: it may hold previews, icons and the like.
int openOrCreateFork(const FolderItem& item, const QString& type, std::unique_ptr<ItemResourceFork>& fork);

// Puts data in as resource type/id, replacing one already there.
int putResource(ItemResourceFork& fork, const QString& type, int id, const QByteArray& data);

}
