/*
 * Makes the desktop versions of key tracking, beep, busy cursor and process table the installed
 * ones; as function statics they outlive this call.
 */
#include "windows/DesktopServices.h"

#include "desktop/AppBusyCursor.h"
#include "multimedia/ApplicationBeep.h"
#include "desktop/GuiKeyTracker.h"
#include "desktop/WindowProcessTable.h"

namespace DesktopServices {

void install()
{
    static GuiKeyTracker keys;
    static ApplicationBeep beep;
    static AppBusyCursor cursor;
    static WindowProcessTable processes;
    KeyTracker::install(&keys);
    SystemBeep::install(&beep);
    BusyCursor::install(&cursor);
    ProcessTable::install(&processes);
}

}
