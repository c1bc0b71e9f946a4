#pragma once

#include "items/FolderItem.h"
#include "processes/PermissionChanges.h"
#include "multimedia/Picture.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

class HCMenu;

// The owner, group and mode of the shown items (one item or a whole group), whether the items
// agree in each, the row's texts and pictures made from them, and the commands that change
// them. The item display refills it for every item shown; it is never patched in place.
class PermClass {
public:
    static constexpr int kUnknown = -7777;     // owner, group or mode not shared, or not known
    static constexpr int kNoChoice = -77777;   // no menu entry was chosen

    PermClass();

    // The one model of the program, kept in PermissionsModul::PermCurr.
    static void makeCurrent();

    void setF(const QList<FolderItem>& items);
    void setF(const FolderItem& item);
    void null();

    // The class's digit when all items agree in it, else -1 (also for no readable item).
    int OwnerPerm() const { return effectiveDigit(0); }
    int GroupPerm() const { return effectiveDigit(1); }
    int OthersPerm() const { return effectiveDigit(2); }
    static int ModeAsInt(int who, int modeWord);
    static int OwnerPermasInt(int modeWord) { return (modeWord >> 6) & 7; }
    static int GroupPermasInt(int modeWord) { return (modeWord >> 3) & 7; }
    static int OthersPermasInt(int modeWord) { return modeWord & 7; }

    // who 2 the others, 1 the group, anything else the owner; iconNumber the menu icon.
    QString PermString(int who, int& iconNumber) const;
    PictureRef Permicon(int who) const;
    QString GetOwnername(bool& isMe);
    QString GetGroupname(bool& isMine);

    bool OwnerEnabled() const;
    bool GroupEnabled() const;
    bool modeEnabled() const;
    bool hasselection() const { return !farr.isEmpty(); }

    // Carries out the chosen entry of a permission menu (menu is what HCMenu::Open answered):
    // 0, the code the user stopped at, or kNoChoice for no menu.
    int ExecuteMenuCommands(HCMenu* menu, int x, int y);
    // The spot's super menu at a screen point, then its choice carried out.
    int ShowSuperMenu(int x, int y);

    int setMode(int ownerDigit, int groupDigit, int othersDigit);
    // which: 1 owner, 2 group, 3 both.
    int setID(int which, const QString& ownerName, const QString& groupName, bool recursive);
    // Owner and group (which 0 leaves them), then the mode; -1 digits and empty names keep each
    // item's own values.
    int setEnclosedItems(int which, const QString& ownerName, const QString& groupName, int ownerDigit,
                         int groupDigit, int othersDigit, bool recursive);
    // Everything inside each item takes the item's own owner, group and mode.
    int setEnclosedItems();
    // A folder's search bit follows its read or write access.
    static int CorrectExecuteBit(const FolderItem& item, int who, int digit);
    // Applies a stored set's row.
    int setItemsFromCustom(const QString& row);
    // "Allow Editing": switches editing; switching it off forgets the kept authorisation.
    void Lockperm();

    // The alerts of a failed item; true when the user stopped.
    bool DisplayAutherr(int err, int lastIndex);
    bool DisplayStandardError(int err, int lastIndex, const FolderItem& item, int operation);

    QList<FolderItem> farr;
    int uid = 0;
    int gid = 0;
    // The permission bits (set-id, sticky, rwx) all items share; -1 when they differ, -2 for
    // no items, kUnknown after null() or when no item could be read.
    int mode = -2;
    bool isfolder = false;
    QString ownername;
    QList<int> allmode;
    QList<int> allgid;
    QList<int> alluid;
    // 0 for an item read, else the read's code: its values are unknown and it takes part in
    // no comparison.
    QList<int> allread;
    bool modeMixed = false;
    bool gidmixed = false;
    bool uidmixed = false;
    QString groupname;
    std::array<QList<int>, 3> allModeInt;
    int count = -1;
    bool isOnRemoteVolume = false;
    std::array<bool, 3> mmixed{};

    // The helper that makes changes with administrator rights; tests name their own.
    PermissionChanges::Helper helper = PermissionChanges::Helper::installed();
    // The lock button shows the new editing state; set by the button.
    static inline std::function<void(bool unlocked)> lockChanged;

private:
    struct Change;
    quint64 m_loads = 0;   // loads and clears so far: a load that finds it moved on was superseded
    int effectiveDigit(int who) const;
    int firstRead() const;
    int apply(const Change& change);
    int modeOfItem(int index, const Change& change, unsigned& modeBits) const;
    int accountsOfItem(int index, const Change& change, QString& owner, QString& group) const;
};
