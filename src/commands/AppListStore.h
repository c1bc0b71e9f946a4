#pragma once

#include "items/FolderItem.h"

#include <QList>

// The applications the find-application window listed in its last showing, shown again at
// its next opening; kept for the run only.
namespace AppListStore {

inline constexpr int kKept = 101;
inline QList<FolderItem> AppsFarr;

}
