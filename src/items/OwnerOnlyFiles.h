#pragma once

#include <QByteArray>

// Files that are later run with administrator rights must be changeable by nobody but their
// owner: a folder other processes can write would let them swap the script between our write
// and its run. These calls make such folders and check such files right before each run.
namespace OwnerOnlyFiles {

inline constexpr int kNotOwnerOnly = -5000;   // someone besides the owner could change it

// Creates folder (mode 0700) when missing and tightens an existing one of ours to 0700.
// 0 when it now is a folder owned by us with no group or other write bit, else a result code.
int makeFolder(const QByteArray& folder);

// 0 when file is a regular file (no symbolic link), owned by us or by root, without group or
// other write bits, and every folder from its own up to and including top is owned by us or by
// root, is no symbolic link and has no group or other write bit. top must lie above file (or
// be its folder); without that every folder up to "/" is checked. -43 when file is missing.
int checkFile(const QByteArray& file, const QByteArray& top);

}
