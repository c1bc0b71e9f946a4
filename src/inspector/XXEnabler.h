#pragma once

#include <QString>

// Enabler options.
namespace XXEnabler {

inline bool XXEDebugmode = false;  // enabler messages written to the console ("Show Enabler Messages In Console")

}
