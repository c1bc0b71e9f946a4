#include "platform/KeyTracker.h"

#include "platform/AppKeyTracker.h"

namespace {

KeyTracker* g_installed = nullptr;

}

KeyTracker::~KeyTracker()
{
    if (g_installed == this)
        g_installed = nullptr;
}

KeyTracker& KeyTracker::current()
{
    if (g_installed)
        return *g_installed;
    static AppKeyTracker real;
    return real;
}

void KeyTracker::install(KeyTracker* tracker)
{
    g_installed = tracker;
}
