#pragma once

#include "foundation/PrMProcess.h"

// The program's own process, the front process, and bringing the program forward. Every call
// leaves its result code in PrMErrorCode and returns its object whatever the result.
namespace ProcessManager {

inline constexpr int kProcNotFound = -600;

inline int PrMErrorCode = 0;

PrMProcess PrMGetCurrentProcess();
PrMProcess PrMGetFrontProcess();
void PrMBringMeToFront();

}
