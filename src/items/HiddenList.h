#pragma once

#include <QByteArray>
#include <QSet>

// The names a folder's ".hidden" file lists, one a line: what Linux file managers hide.
// A folder's list is read once and kept while the file's ItemStamp fields stay the same (the
// same file, unchanged), so a folder of many items costs one read.
namespace HiddenList {

bool contains(const QByteArray& folderPath, const QByteArray& name);
// Every name the folder's list holds.
QSet<QByteArray> names(const QByteArray& folderPath);
// Adds or removes one name; the file is rewritten whole and removed when it becomes empty.
// Inside a Batch the change waits for the batch's end.
int set(const QByteArray& folderPath, const QByteArray& name, bool hidden);

// While one lives on this thread, changes to the lists are kept in memory and each changed
// list is written once, whole, when it ends (or at commit). A folder gone by then has no list
// left to write. Batches nest: the outermost one writes.
class Batch {
public:
    Batch();
    ~Batch();
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // Writes the changed lists now; 0 or the first failure. The outermost batch only.
    int commit();

private:
    bool m_outermost = false;
};

}
