#pragma once

#include <QByteArray>

// The execute bit of a file the program is asked to run.
namespace ExecutableMode {

// Adds the owner's execute bit to a regular file (a link is followed, as running it would);
// nothing else of its mode changes. 0, or a result code; a folder is left alone (-1302).
int addOwnerExecute(const QByteArray& path);

}
