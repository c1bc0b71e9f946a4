/*
 * Holds the fallback shell, built once on first use.
 */
#include "commands/CommandsShell.h"

CommandsShell& CommandsShell::standard()
{
    static CommandsShell none;
    return none;
}
