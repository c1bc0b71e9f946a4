/*
 * Builds the application's real key tracker on first use.
 */
#include "platform/KeyTracker.h"

#include "platform/AppKeyTracker.h"

KeyTracker& KeyTracker::standard()
{
    static AppKeyTracker real;
    return real;
}
