/*
 * Supplies the standard hot key service, one X11 object made on first use.
 */
#include "platform/HotKeys.h"

#include "platform/X11HotKeys.h"
#include "platform/XConnection.h"

HotKeys& HotKeys::standard()
{
    static X11HotKeys* x11 = new X11HotKeys(XConnection::shared());   // lives for the run
    return *x11;
}
