#pragma once

#include "controls/HCMenu.h"
#include "controls/TembryButton.h"
#include "inspector/ItemRowViews.h"
#include "inspector/TopAreaControls.h"

#include <QList>

#include <array>
#include <memory>

// The buttons of the main window's ownership and permissions row. They keep no permission state
// of their own: the item display has them show PermissionsModul::PermCurr, their menus hand the
// choice to PermClass::ExecuteMenuCommands, and after a change that succeeded they raise
// Ereloaditem so the window shows the item again.

// The lock: editing of owner, group and mode on or off.
class PermLock : public TembryButton {
    Q_OBJECT
public:
    explicit PermLock(QWidget* parent = nullptr);
    ~PermLock() override;

    // Enables or disables every PermControl of the window but the sets button; enabling without
    // a selection leaves them, as the next display sets them.
    void setEnable(bool enabled);
    // The picture; locking forgets the administrator rights kept for a while.
    void set(bool unlocked);
    // "Allow Editing" in the super menu switched editing.
    void setfromexternal(bool unlocked);

protected:
    void open() override;
};

// The coloured spot: the user's own access to the shown items; a press pops up the super menu.
class PermSuperSpot : public TembryButton, public TopAreaControl, public PermissionRowView {
    Q_OBJECT
public:
    explicit PermSuperSpot(QWidget* parent = nullptr);

    // The digit of the class that applies to the user, as the system decides access: the
    // owner's for the owner, else the group's for a member of the item's group (primary or
    // supplementary), else the others'.
    static int accessDigit(int myUID, const QList<int>& myGroupIDs, int itemUID, int itemGID,
                           const std::array<int, 3>& digits);
    // Tint and symbol for the user's access; none while the items' modes differ or nothing is
    // shown (itemMode -1 or -2) or the items could not be read.
    void setColor(int myUID, const QList<int>& myGroupIDs, int itemUID, int itemGID, int itemMode);

    void loadPermissions(const QList<FolderItem>& items) override;
    void showPermissions(bool hasItems, bool expanded) override;

protected:
    void open() override;
    bool MouseDown(int X, int Y) override;
};

// The owner (index 0) or group (index 1) name; a press pops up the marked accounts menu.
class PermPopOwners : public TembryButton, public TopAreaControl, public PermControl, public PermissionRowView {
    Q_OBJECT
public:
    PermPopOwners(int index, QWidget* parent = nullptr);

    void setcaption(const QString& caption);
    void setenabled(bool on) override;
    void showPermissions(bool hasItems, bool expanded) override;

    std::unique_ptr<HCMenu> menu;

protected:
    void open() override;
    bool MouseDown(int X, int Y) override;

private:
    int m_index;
};

// The access picture of one class (0 owner, 1 group, 2 others); a press pops up its access menu.
class PermPopPerms : public TembryButton, public TopAreaControl, public PermControl, public PermissionRowView {
    Q_OBJECT
public:
    PermPopPerms(int index, QWidget* parent = nullptr);

    void set(const PictureRef& picture);
    void setenabled(bool on) override;
    void showPermissions(bool hasItems, bool expanded) override;

    std::unique_ptr<HCMenu> menu;

protected:
    void open() override;
    bool MouseDown(int X, int Y) override;

private:
    int m_index;
};

// "Apply to enclosed items", shown for folders: everything inside takes the folder's owner,
// group and mode.
class PermSetEnclosed : public TembryButton, public TopAreaControl, public PermControl, public PermissionRowView {
    Q_OBJECT
public:
    explicit PermSetEnclosed(QWidget* parent = nullptr);

    void setenabled(bool on) override;
    void showPermissions(bool hasItems, bool expanded) override;

protected:
    void open() override;
};

// The sets button: pops up the stored permission sets and "Customize...".
class PermCustom : public TembryButton, public TopAreaControl, public PermControl {
    Q_OBJECT
public:
    explicit PermCustom(QWidget* parent = nullptr);

    void setenabled(bool on) override;

    std::unique_ptr<HCMenu> menu;

protected:
    void open() override;
    bool MouseDown(int X, int Y) override;
};
