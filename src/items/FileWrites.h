#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Writing through a descriptor so that nothing is lost on the way: every byte written, and a
// folder's new names made to last.
namespace FileWrites {

// Writes all of bytes, going on after an interruption or a short write; 0 or a result code.
int writeAll(int fd, QByteArrayView bytes);
// Copies length bytes of from, starting at offset, to the end of what was written to to, in
// the kernel where it can (no copy through memory, so a movie of gigabytes costs none); a
// source that ends early is kDamagedFork. 0 or a result code.
int copyRange(int from, qint64 offset, qint64 length, int to);
// Syncs the folder itself, so names made, exchanged or removed in it survive a crash.
int syncFolder(const QByteArray& folderPath);

}
