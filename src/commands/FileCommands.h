#pragma once

#include "items/FolderItem.h"

#include <QString>

// The file-command dispatcher behind the application's MFileCommand: a command text with the
// chosen menu item's tag, and for a shell-script item its script, carried out on the current
// item set by the operation its route names. It keeps nothing between calls.
namespace FileCommands {

void MFileCommand(const QString& command, int code, const FolderItem& item);

// Whether the command would be carried out: it is one the dispatcher knows, and the part of
// the program it goes to is built. The controls that send it are enabled only then.
bool canRun(const QString& command, int code = 0);

// The question before "Delete Resource"; Option skips it.
inline const QString kAskDeleteResource = QStringLiteral(
    "Do you really want to delete the resource fork of the selected items? The operation can not be undone.");

}
