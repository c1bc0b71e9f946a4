/*
 * Provides the fallback shell, one shared object created on first use.
 */
#include "windows/WindowShell.h"

WindowShell& WindowShell::standard()
{
    static WindowShell none;
    return none;
}
