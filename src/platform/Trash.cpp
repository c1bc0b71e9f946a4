#include "platform/Trash.h"

#include "platform/FreedesktopTrash.h"

namespace {

Trash* g_installed = nullptr;

}

Trash::~Trash()
{
    if (g_installed == this)
        g_installed = nullptr;
}

Trash& Trash::current()
{
    if (g_installed)
        return *g_installed;
    static FreedesktopTrash real;
    return real;
}

void Trash::install(Trash* trash)
{
    g_installed = trash;
}
