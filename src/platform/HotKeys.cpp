#include "platform/HotKeys.h"

#include "platform/X11HotKeys.h"
#include "platform/XConnection.h"


namespace {

HotKeys* g_installed = nullptr;

}

HotKeys* HotKeys::instance()
{
    if (g_installed)
        return g_installed;
    static X11HotKeys* x11 = new X11HotKeys(XConnection::shared());   // lives for the run
    return x11;
}

void HotKeys::install(HotKeys* service)
{
    g_installed = service;
}
