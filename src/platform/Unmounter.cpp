#include "platform/Unmounter.h"

#include "platform/UDisksUnmounter.h"

#include <QDBusConnection>

namespace {

Unmounter* g_installed = nullptr;

}

Unmounter::~Unmounter()
{
    if (g_installed == this)
        g_installed = nullptr;
}

Unmounter& Unmounter::current()
{
    if (g_installed)
        return *g_installed;
    static UDisksUnmounter real(QDBusConnection::systemBus());
    return real;
}

void Unmounter::install(Unmounter* unmounter)
{
    g_installed = unmounter;
}
