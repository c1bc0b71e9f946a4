#include "windows/DesktopServices.h"

#include "platform/AppBusyCursor.h"
#include "platform/ApplicationBeep.h"
#include "platform/GuiKeyTracker.h"
#include "platform/WindowProcessTable.h"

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
