/*
 * Hands out one process-wide unmounter on the system bus.
 */
#include "platform/Unmounter.h"

#include "platform/UDisksUnmounter.h"

#include <QDBusConnection>

Unmounter& Unmounter::standard()
{
    static UDisksUnmounter real(QDBusConnection::systemBus());
    return real;
}
