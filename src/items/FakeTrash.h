#pragma once

#include "items/Trash.h"

#include <QList>

// Records what was to go to the Trash and answers from results (0 when none is left); the item
// stays where it is. It installs itself while it lives.
class FakeTrash : public Trash {
public:
    FakeTrash();
    int moveToTrash(const FolderItem& item) override;

    QList<FolderItem> asked;
    QList<int> results;
};
