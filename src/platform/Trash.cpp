/*
 * Hands out one process-wide trash, built at the first call.
 */
#include "platform/Trash.h"

#include "platform/FreedesktopTrash.h"

Trash& Trash::standard()
{
    static FreedesktopTrash real;
    return real;
}
