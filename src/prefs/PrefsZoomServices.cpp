#include "prefs/PrefsServices.h"

#include "foundation/ProcessManager.h"
#include "inspector/list.h"
#include "windows/HotcornerWin.h"
#include "windows/TembryShortcuts.h"
#include "windows/Zoomkey.h"

void PrefsServices::bringProgramToFront() { ProcessManager::PrMBringMeToFront(); }

void PrefsServices::showZoomCorner() { zoomcornermodul::showzoomcorner(); }

void PrefsServices::hideZoomCorner() { zoomcornermodul::hidezoomcorner(); }

void PrefsServices::useHotKey(bool on, const QString& keys, int id)
{
    TembryShortcuts().activatekey(on, keys, id, true);
}

void PrefsServices::registerHotKey(const QString& keys, int id)
{
    TembryShortcuts().activateShortCut(keys, id, true);
}

void PrefsServices::recordHotKey(QString& keys, QString& names)
{
    Zoomkey::get()->showhcwin(keys, names);
}

void PrefsServices::applySelectionTimerPeriod()
{
    // Only a main window that exists has a timer to change; the next one reads the setting.
    if (class list* window = existingList())
        window->XXsetAutoscanTimerPeriod();
}
