#pragma once

#include "items/FolderItem.h"

#include <functional>

// The find-application window, shown modal over the main window: the application the user
// picked, or a nil item when the window was cancelled. Unset until the window is built.
namespace AppsearchLink {
inline std::function<FolderItem()> pick;
}
