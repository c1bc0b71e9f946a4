#pragma once

#include "items/FolderItem.h"

#include <QList>

// A list of items put in the order a file manager window shows them: by name, creation or
// modification date, physical size, kind, exact name or comment, ascending or descending.
// Items with equal keys keep their previous order ascending and come out in exactly the
// reverse order descending.
class TembryFarray {
public:
    enum Key { kName = 1, kCreated = 2, kModified = 3, kSize = 4, kKind = 5, kExactName = 6, kComment = 7 };

    explicit TembryFarray(const QList<FolderItem>& items);

    // direction 0 ascending, any other value descending; a key outside 1 to 7 sorts by name.
    void sort(int key, int direction);
    void GetArray(QList<FolderItem>& items) const;

    const QList<FolderItem>& arr() const { return m_arr; }

private:
    QList<FolderItem> m_arr;
};
