/*
 * Creates the shared UDisks2 unmounter on the system bus at first use.
 */
#include "desktop/Unmounter.h"

#include "desktop/UDisksUnmounter.h"

#include <QDBusConnection>

Unmounter& Unmounter::standard()
{
    static UDisksUnmounter real(QDBusConnection::systemBus());
    return real;
}
