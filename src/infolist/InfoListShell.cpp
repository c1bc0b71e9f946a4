/*
 * Holds the fallback shell, created on first call and shared afterwards.
 */
#include "infolist/InfoListShell.h"

InfoListShell& InfoListShell::standard()
{
    static InfoListShell none;
    return none;
}
