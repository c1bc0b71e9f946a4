/*
 * Defines two PrefsServices virtuals as plain forwards to HideShowModul and the current
 * InspectorShell.
 */
#include "inspector/InspectorShell.h"
#include "prefs/PrefsServices.h"

#include "foundation/HideShowModul.h"

void PrefsServices::makeProcessVisible()
{
    HideShowModul::PrM2CheckVisibility();
}

void PrefsServices::layoutMainWindow()
{
    InspectorShell::current().MposAll(true, true);
}
