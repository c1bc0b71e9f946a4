#pragma once

#include "items/Trash.h"

#include <QByteArray>
#include <QDateTime>

#include <functional>

// The freedesktop Trash: items of the volume that holds the data home go to
// $XDG_DATA_HOME/Trash, items of other volumes to $topdir/.Trash/$uid when the administrator
// made a shared sticky $topdir/.Trash, else to $topdir/.Trash-$uid. Each item gets a
// ".trashinfo" (its percent-encoded path and the deletion date) written before it moves; its
// sidecar moves with it as an entry of its own ("._name" with its own ".trashinfo"), or the item
// does not move. Missing trash folders are made with mode 0700; nothing is copied.
class FreedesktopTrash : public Trash {
public:
    int moveToTrash(const FolderItem& item) override;

    // "" when neither XDG_DATA_HOME nor HOME names an absolute folder.
    static QByteArray homeTrashPath();
    static QByteArray volumeTrashPath(const QByteArray& topDir);
    // The item into trashFolder ("files" and "info" inside it). With topDir the .trashinfo
    // keeps the path relative to it, so the volume may be mounted elsewhere later.
    int moveInto(const QByteArray& trashFolder, const QByteArray& topDir, const FolderItem& item);

    // The deletion date's clock; local time.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
};
