#pragma once

#include "prefs/PrefsPage.h"

#include <QPoint>

// One row of a global hot key (1 zoom, 2 get selection, 3 quick preview): "Use Shortcut", the
// key names and "Set", with its setting rows in the table. The row starts at layout position
// topLeft.
namespace PrefsHotKeyRow {

inline constexpr auto kNotDefined = "Not defined";

void build(PrefsPageContext& context, int id, QPoint topLeft);

}
