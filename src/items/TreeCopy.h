#pragma once

#include <QByteArray>

// Copies an item, and for a folder everything in it, to a path where nothing stands yet: data,
// sidecar, extended attributes, mode and dates; a link as a link. A folder's tree is built under
// a hidden name beside the target, its files copied on a few threads at once (TaskPool), synced
// once as a whole and renamed into place, so a copy is whole or leaves nothing behind.
namespace TreeCopy {

// 0, or the result code of the first failure (a device, pipe or socket in the tree: -50).
int copy(const QByteArray& source, const QByteArray& target);

}
