#pragma once

#include <QString>

// State of the permissions row.
namespace PermissionsModul {

inline bool PermisUnlocked = false;  // permissions row unlocked for editing (lock button)

}
