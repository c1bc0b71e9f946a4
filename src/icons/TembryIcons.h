#pragma once

#include "items/FolderItem.h"

#include <QImage>
#include <QList>
#include <QString>

// The stored icons of the icon palette: the visible entries of the "Custom Icons" folder whose
// names do not begin with ".", each standing for its own icon. New ones are empty files carrying
// an item's icon family as their custom icon, under a numbered name that never replaces one.
class TembryIcons {
public:
    // The numbers a base name may take; when all are taken no file is made.
    static constexpr int kLastNumber = 501;

    QList<FolderItem> iconf;   // the stored icons, in the folder's order
    QList<QImage> icons;       // their pictures, same index

    // Lists the stored icons with their pictures at size on white; their number, 0 without
    // the folder.
    int getitems(int size);

    // base followed by the first number from 1 that names no entry of folder; "" when 1 to
    // kLastNumber are all taken.
    static QString tryname(const QString& base, const FolderItem& folder);
    // "App icon ", "Folder icon " or "Doc icon " by the item's kind.
    static QString baseNameFor(const FolderItem& item);
    // A new empty file in folder under tryname(base), with Mac type and creator ("" sets none)
    // and the item's icon family as its custom icon. 0; -43 for an item without an icon; -48
    // with a beep when the numbers ran out; the creation's code otherwise. Nothing existing is
    // ever replaced.
    static int makeIconFile(const FolderItem& item, const FolderItem& folder, const QString& base,
                            const QString& type, const QString& creator, FolderItem* made = nullptr);
    // One icon file per usable item in the "Custom Icons" folder, named base and a number
    // (base "": by the item's kind) with type and creator; the number made. The window's
    // events are served between the files, its input aside; the items are its own copy, since
    // the list it was given (the item set's) may be replaced meanwhile.
    static int makeIconFiles(QList<FolderItem> items, const QString& base = QString(),
                             const QString& type = QStringLiteral("rsrc"), const QString& creator = QStringLiteral("VTRY"));
    // Moves a stored icon, with its sidecar, to the Trash; never a permanent delete.
    static int deleteStoredIcon(const FolderItem& icon);
};
