#pragma once

#include "items/FolderItem.h"

#include <QByteArray>
#include <QList>
#include <QString>

// Owner, group and mode changes of items: plainly, as the user, through system calls in this
// process; or with administrator rights, through the privileged launcher running the helper
// pendrimory-setperm, which follows the same rules (processes/setperm/SetPermRules).
namespace PermissionChanges {

// The codes of a change that failed, from its errno; any other errno keeps the program's table.
inline constexpr int kNotPermitted = -5000;        // EPERM: the one code worth administrator rights
inline constexpr int kNotSupported = -778012;      // EOPNOTSUPP
inline constexpr int kPermissionDenied = -789964;  // EACCES
// Administrator rights cannot be asked for: pkexec, the helper or its polkit action is missing.
inline constexpr int kUnavailable = -60031;

int codeOfErrno(int error);

// mode is 0 to 0777. owner and group are account names (the superuser may be "system") or
// ids in decimal; an empty one is left unchanged. recursive reaches everything inside a
// folder without following symbolic links. 0, or the code of the first failure (-43 for a nil
// or missing item; -50 for an unknown account or a bad mode).
int setMode(const FolderItem& item, unsigned mode, bool recursive);
int setOwner(const FolderItem& item, const QString& owner, const QString& group, bool recursive);

// The helper and the polkit action that lets pkexec run it; tests name their own.
struct Helper {
    QByteArray program;
    QByteArray action;
    static Helper installed();
};

// The same changes with administrator rights: one run of the helper for all items, so the user
// is asked once. 0 when every item changed; the authorisation's code when the helper did not
// run (the request dismissed, refused, or kUnavailable), every result then holding it; else the
// first failing item's code. results gets one code per item.
int setModeWithAuth(const QList<FolderItem>& items, unsigned mode, bool recursive, QList<int>& results,
                    const Helper& helper = Helper::installed());
int setOwnerWithAuth(const QList<FolderItem>& items, const QString& owner, const QString& group, bool recursive,
                     QList<int>& results, const Helper& helper = Helper::installed());

// Forgets the administrator rights polkit keeps for a while after a request (the lock button).
int revokeAuthorization(const QByteArray& pkcheck = "/usr/bin/pkcheck");

}
