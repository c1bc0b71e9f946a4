#pragma once

#include "settings/SettingDecl.h"

#include <QString>

class PermClass;

// State of the permissions row.
namespace PermissionsModul {

inline int PermUserID = -1;          // the current user's ID; -1 until filled in
inline QString PermGroupsIDAll;      // "#gid#" for every group of the current user; "" until filled in
// The one permission model of the shown items, made at start before the main window; null
// before that, so every user tests it.
inline PermClass* PermCurr = nullptr;

}

// Rows as settings/SettingDecl.h describes them.
#define PENDRIMORY_PERMISSIONS_SETTINGS(X, A) \
    X(bool, PermisUnlocked, false, Boolean, 270) /* permissions row unlocked for editing (lock button) */

#define PENDRIMORY_PERMISSIONS_DECL(...) PENDRIMORY_SETTING_DECL(PermissionsModul, __VA_ARGS__)
PENDRIMORY_SETTINGS(PermissionsModul, PENDRIMORY_PERMISSIONS_SETTINGS, PENDRIMORY_PERMISSIONS_DECL,
                    PENDRIMORY_SETTING_NO_ARRAYS)
