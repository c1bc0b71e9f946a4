#pragma once

#include <QString>

// Following the application in front: while it is one the program works with (the file
// manager, the program itself, an application with an enabler not excluded) the windows float
// over it, the selection timer runs, the zoom corner shows and the hot keys are registered;
// a switch to any other application undoes that once, until a usable one comes back. Also
// whether the program itself is in front, as the top bar's button shows it.
namespace FrontAppTracking {

// The program has gone behind an application it cannot work with.
inline bool IaminBackground = false;

void XXcheckFrontApp();
bool XXcanWorkwithApp(const QString& creator);
bool XXAutoScanNotinThisApp(const QString& creator);
void XXswitchWindow(bool front);
void M_Frontcheck();
// Whether the application in front now lets the program's windows float over it.
bool frontAppAccepts();

}
