#pragma once

#include <QString>

class PermClass;

// State of the permissions row.
namespace PermissionsModul {

inline bool PermisUnlocked = false;  // permissions row unlocked for editing (lock button)
inline int PermUserID = -1;          // the current user's ID; -1 until filled in
inline QString PermGroupsIDAll;      // "#gid#" for every group of the current user; "" until filled in
// The one permission model of the shown items, made at start before the main window; null
// before that, so every user tests it.
inline PermClass* PermCurr = nullptr;

}
