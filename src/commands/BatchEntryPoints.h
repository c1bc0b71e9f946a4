#pragma once

#include "metadata/ItemMetadata.h"
#include "items/FolderItem.h"

#include <QString>
#include <QStringList>

// One user command as one batch job over the current item set, and what is shown afterwards;
// the application object's entry points of the same names call these.
namespace BatchEntryPoints {

// An attribute command ("Lock", "Set stationary", "Custom icon", "Invisible", "Extension
// visible") with its new state in flag, or "Change label" with the label in value; then the
// item's information shown again at once, whatever came of the job.
void MfileExeBatch(const QString& command, bool flag, int value);
// The command alone, nothing shown again ("Show in Finder").
void MfileExeBatchWOReload(const QString& command);
// The command alone; the item shown again (deferred) when the job changed an item.
void MfileExeBatchPreview(const QString& command);
// A lossless JPEG transformation with the stored JPEG settings, followed by a new icon or
// preview when the settings ask for one; shown again as MfileExeBatchPreview.
void MfileExeBatchjpeg(const QString& transformation);
// The commands of that job: the transformation, then the icon or preview the settings ask for
// while the program makes one.
QStringList jpegJobCommands(const QString& transformation);
// A shell script run on every item, locked and read-only ones included; shown again as
// MfileExeBatchPreview. code is the menu's tag and is not read.
void MfileExeBatchShellScripts(int code, const FolderItem& script);

// The group's IPTC record and URL (130) as the template of "Set IPTC from Template" over the
// current item set, merged by the batch field rules; the job reports its own failures. Its
// result.
int ZwriteIPTCdataMulti(const ItemMetadata& group);
// Installs it as the info list's group save.
void installIptcGroupSave();

}
