/*
 * Builds one FreedesktopTrash at the first call and shares it afterwards.
 */
#include "items/Trash.h"

#include "items/FreedesktopTrash.h"

Trash& Trash::standard()
{
    static FreedesktopTrash real;
    return real;
}
