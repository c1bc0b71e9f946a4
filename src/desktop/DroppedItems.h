#pragma once

#include "items/FolderItem.h"

#include <QByteArray>
#include <QList>

class QMimeData;

// The files and folders a drop names, by the bytes of their paths: the "text/uri-list" is read
// with its escapes decoded to bytes, never through a QString, so a name that is no UTF-8 still
// names its file. Every drop target takes its items here.
namespace DroppedItems {

// The local items the data names, in its order, whether they exist or not; empty for data
// without a link list or with no local file in it.
QList<FolderItem> of(const QMimeData* data);

// A link list naming the items by their bytes, as of() reads it back.
QByteArray uriList(const QList<FolderItem>& items);

}
