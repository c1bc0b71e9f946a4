/*
 * Holds the standard tracker, one AppKeyTracker built on the first call.
 */
#include "desktop/KeyTracker.h"

#include "desktop/AppKeyTracker.h"

KeyTracker& KeyTracker::standard()
{
    static AppKeyTracker real;
    return real;
}
