#pragma once

#include "formats/SplicePlan.h"
#include "items/FileReplacement.h"
#include "items/FolderItem.h"
#include "items/ItemResourceFork.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <memory>

// How the metadata writers change an item on disk, shared so that both keep the same rules.
namespace ItemWrites {

// bytes put in place of the data of the file replacement was opened on (and its old data read
// from), as FileReplacement does: a reader sees the old file or the whole new one, a link stays
// a link, and a file changed since it was read is left alone. The sidecar keeps its name and stays.
int replaceData(FileReplacement& replacement, const QByteArray& bytes);

inline constexpr int kCancelled = -99128;        // the user cancelled while the data were copied
inline constexpr int kTailDiffers = -99280;      // the new data do not end as planned
inline constexpr int kLengthDiffers = -99281;    // the new data are not as long as planned

// Reads length bytes at offset of the new data, as a format's region reader does.
using NewDataReader = std::function<int(qint64 offset, qint64 length, QByteArray& out)>;
// Looks at the new data (of length bytes) before they take the old one's place; 0 lets them.
using NewDataCheck = std::function<int(const NewDataReader& read, qint64 length)>;

// The same, streamed: the new data are built from plan, stretches of the original copied in the
// kernel chunk by chunk with cancelled asked after each (kCancelled), then checked for their
// length, their last two bytes and by check before they are put in place. Neither file is held
// in memory; on any failure the temporary file goes and the original stays as it was.
int replaceData(FileReplacement& replacement, const SplicePlan& plan, const NewDataCheck& check,
                const std::function<bool()>& cancelled);

// The item's resource fork opened, or made with type when it has none. A fork that is there
// but does not read is reported, never replaced: it may hold previews, icons and the like.
int openOrCreateFork(const FolderItem& item, const QString& type, std::unique_ptr<ItemResourceFork>& fork);

// Puts data in as resource type/id, replacing one already there.
int putResource(ItemResourceFork& fork, const QString& type, int id, const QByteArray& data);

}
