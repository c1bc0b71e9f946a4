#pragma once

#include "items/FolderItem.h"

#include <QObject>

// The program's renames as they happen, for those that keep items past the display: a rename
// gives a new item, and what held the old one would go on naming a file that is gone.
class ItemRenames : public QObject {
    Q_OBJECT
public:
    // The program's one notice board, made on first use.
    static ItemRenames& shared();

    void tell(const FolderItem& before, const FolderItem& after);

signals:
    // before now goes by after; a folder's items go by their paths under it.
    void renamed(const FolderItem& before, const FolderItem& after);
};
