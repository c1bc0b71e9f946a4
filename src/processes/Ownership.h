#pragma once

#include "items/FolderItem.h"

#include <QList>

// Owner, group and mode bits of an item (the link itself for an alias), and who the current
// user is. Access-control lists are not looked at.
namespace Ownership {

struct Rights {
    unsigned uid = 0;
    unsigned gid = 0;
    unsigned mode = 0;          // the low twelve bits of st_mode
};

// 0, -43 for a nil or missing item, or the code of the failed statx.
int read(const FolderItem& item, Rights& out);
unsigned currentUserID();
// Every group of the current user, the primary group first.
QList<unsigned> currentGroupIDs();

}
