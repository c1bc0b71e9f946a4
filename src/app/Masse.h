#pragma once

#include <QString>

// The settings module: stored settings and the shared values every subsystem reads.
namespace Masse {

inline bool Debugversion = false;                          // "Debug" beside the application
inline bool Edragbug = false;                              // true while a drop is handled
inline QString EmyName = QStringLiteral("Pendrimory");     // the product name

}
