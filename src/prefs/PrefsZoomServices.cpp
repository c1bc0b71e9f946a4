/*
 * Forwards the zoom-corner and hot-key virtuals of PrefsServices to the window modules, one call
 * each.
 */
#include "prefs/PrefsServices.h"

#include "foundation/ProcessManager.h"
#include "windows/HotcornerWin.h"
#include "windows/TembryShortcuts.h"
#include "windows/Zoomkey.h"

void PrefsServices::bringProgramToFront() { ProcessManager::PrMBringMeToFront(); }

void PrefsServices::showZoomCorner() { zoomcornermodul::showzoomcorner(); }

void PrefsServices::hideZoomCorner() { zoomcornermodul::hidezoomcorner(); }

void PrefsServices::useHotKey(bool on, const QString& keys, int id)
{
    // The last argument turns on the alert; registerHotKey passes the same.
    TembryShortcuts().activatekey(on, keys, id, true);
}

void PrefsServices::registerHotKey(const QString& keys, int id)
{
    TembryShortcuts().activateShortCut(keys, id, true);
}

void PrefsServices::recordHotKey(QString& keys, QString& names)
{
    // Both strings are the caller's own references, so the dialog can change them.
    Zoomkey::get()->showhcwin(keys, names);
}
