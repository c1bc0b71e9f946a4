#include "desktop/HotKeys.h"

#include "desktop/X11HotKeys.h"
#include "desktop/XConnection.h"

HotKeys& HotKeys::standard()
{
    static X11HotKeys* x11 = new X11HotKeys(XConnection::shared());   // lives for the run
    return *x11;
}
