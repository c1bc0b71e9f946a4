#pragma once

#include "items/FolderItem.h"

#include <QList>

// What the item display sets on the item row's controls that subsystems above the main window
// make: the name field (renamer), the icon well (icon tools), the label swatch (info list) and
// the "Open with..." buttons (file commands). Each control class implements its interface
// beside its widget class; the display finds it on the made control by a cast, so a control
// whose class does not implement it is left as it is.
class NameField {
public:
    virtual ~NameField() = default;
    // The item's name, ready for renaming; with no existing item the text of a negative
    // selectionError ("No selection" otherwise) as a static message.
    virtual void mshowrena(const FolderItem& item, int selectionError) = 0;
    // An empty field with count, a space and "Items", or the text of a negative selectionError.
    virtual void mshowgroup(int count, int selectionError) = 0;
};

class IconWell {
public:
    virtual ~IconWell() = default;
    virtual void setficon(const FolderItem& item, bool group) = 0;
};

class LabelSwatch {
public:
    virtual ~LabelSwatch() = default;
    // The existing item's Finder label; none when clear is true or the item is missing.
    virtual void setflabel(const FolderItem& item, bool clear) = 0;
};

class OpenerButton {
public:
    virtual ~OpenerButton() = default;
    virtual void show(const FolderItem& item) = 0;             // no item disables the button
    virtual void showArr(const QList<FolderItem>& items) = 0;
};

// The permission row (the permissions editor's controls). The display hands the shown items to
// the spot, which loads them into the permission model, then asks every control of the row to
// show that model; while the top area is folded only the spot is kept up to date. With no
// items the row's editing controls are disabled and "Apply to enclosed items" hidden.
class PermissionRowView {
public:
    virtual ~PermissionRowView() = default;
    virtual void loadPermissions(const QList<FolderItem>& items) { Q_UNUSED(items) }
    virtual void showPermissions(bool hasItems, bool expanded) = 0;
};
