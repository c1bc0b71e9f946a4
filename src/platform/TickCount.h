#pragma once

#include <QtGlobal>

// Sixtieths of a second since the system started (monotonic).
namespace TickCount {

qint64 now();

}
