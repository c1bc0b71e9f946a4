#pragma once

#include <QByteArray>
#include <QList>

#include <functional>
#include <sys/types.h>

// One walk over a folder's entries, and the order listings show them in.
namespace FolderListing {

// The folder at path opened for walking and for *at() calls; -1 with errno set when it fails.
int openFolder(const QByteArray& path);
// Calls visit with every name in the open folder dirFd but "." and ".."; dirFd stays open.
// 0, or the result code of reading the folder.
int walk(int dirFd, const std::function<void(const QByteArray& name)>& visit);
// The same, with the kind the listing gives each name (a dirent d_type; DT_UNKNOWN where the
// file system does not tell).
int walkWithKinds(int dirFd, const std::function<void(const QByteArray& name, unsigned char kind)>& visit);
// The same, with the entry's inode as the listing gives it (a dirent d_ino).
int walkWithInodes(int dirFd, const std::function<void(const QByteArray& name, unsigned char kind, ino_t inode)>& visit);
// The names in the folder at path that pass keep (given the open folder and the name), walked
// once; error gets 0 or the result code of opening or reading the folder.
QList<QByteArray> namesIn(const QByteArray& path, const std::function<bool(int dirFd, const QByteArray& name)>& keep,
                          int* error);
// The names a listing shows (no bookkeeping), in name order.
QList<QByteArray> listedNames(const QByteArray& path, int* error);
// Our bookkeeping that no listing shows: sidecars and the hidden-names file.
bool isBookkeeping(const QByteArray& name);
// Case-insensitive name order, bytes breaking ties; each name is decoded once.
void sortByName(QList<QByteArray>& names);

}
