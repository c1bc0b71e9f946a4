#pragma once

#include "filesystem/PermissionTranslator.h"

// The account tables the permission texts are named from, read once from the system and kept
// until refreshed ("Update System Info").
namespace PermAccounts {

const PermissionTranslator::Accounts& current();
void refresh();

}
