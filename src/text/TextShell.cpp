/*
 * Builds the fallback object on first use and keeps it until exit.
 */
#include "text/TextShell.h"

TextShell& TextShell::standard()
{
    static TextShell none;
    return none;
}
