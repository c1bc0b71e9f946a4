/*
 * Tests a two-key chord against KeyTracker's current object.
 */
#include "settings/Masse.h"

#include "desktop/KeyTracker.h"

bool Masse::Modkey()
{
    const KeyTracker& keys = KeyTracker::current();
    // Either key alone gives false; other keys aren't checked.
    return keys.controlKey() && keys.shiftKey();
}
