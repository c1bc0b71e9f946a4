#pragma once

#include <QByteArray>

// The names a folder's ".hidden" file lists, one a line: what Linux file managers hide.
namespace HiddenList {

bool contains(const QByteArray& folderPath, const QByteArray& name);
// Adds or removes one name; the file is rewritten whole and removed when it becomes empty.
int set(const QByteArray& folderPath, const QByteArray& name, bool hidden);

}
