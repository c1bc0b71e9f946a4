#pragma once

#include "items/FolderItem.h"

#include <QString>

// The value a dropped item gives a field that expects an attribute: its file type, creator,
// name extension or one of its catalog dates, as text.
class itemdrag {
public:
    // The item's value for the info-list field id; with decorate the code comes quoted and
    // followed by the item's kind. Empty when there is none; a missing code is told in an alert.
    QString getcont(const FolderItem& item, int fieldId, bool decorate) const;
};
