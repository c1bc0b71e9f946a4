/*
 * Supplies the do-nothing shell, built on first call and shared afterwards.
 */
#include "inspector/InspectorShell.h"

InspectorShell& InspectorShell::standard()
{
    static InspectorShell none;
    return none;
}
