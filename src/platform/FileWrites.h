#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Writing through a descriptor so that nothing is lost on the way: every byte written, and a
// folder's new names made to last.
namespace FileWrites {

// Writes all of bytes, going on after an interruption or a short write; 0 or a result code.
int writeAll(int fd, QByteArrayView bytes);
// Syncs the folder itself, so names made, exchanged or removed in it survive a crash.
int syncFolder(const QByteArray& folderPath);

}
