#pragma once

#include <QString>

#include <functional>

// What the main window asks of the name field (rena) while a name is being edited: the
// selection, replacing it, and a name string put in as the name part. The renamer's field
// implements it beside its class; the window finds it on the made control by a cast.
class NameEditing {
public:
    virtual ~NameEditing() = default;
    virtual QString SelText() const = 0;
    virtual void replaceSelection(const QString& text) = 0;
    // The text becomes name, followed by the kept extension when the item's extension is
    // hidden; the insertion point right after name, nothing selected.
    virtual void setStringPart(const QString& name) = 0;
};

// The events the rename pop-up button (XXRenaPop) raises to the window, which sets them on
// the made control: its questions about the name field and the current item, a picked name
// string, and the item shown again after a batch rename.
class RenamePopup {
public:
    virtual ~RenamePopup() = default;
    std::function<bool()> Renastate;
    std::function<QString()> EgetString;
    std::function<bool(const QString& s)> EsetString;
    std::function<QString()> EgetName;
    std::function<QString()> EgetNameWoSuffix;
    std::function<void()> Ereloaditem;
};
