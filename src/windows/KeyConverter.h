#pragma once

#include <QStringList>

// The key table: one row per key, "name ascii code", giving each Mac virtual key code the name
// the hot-key settings show.
namespace KeyConverter {

inline QStringList conv = {QString()};   // rows from index 1

void InitKeys();
QString KeyToName(int code);

}
