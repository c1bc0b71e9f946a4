/*
 * Lowers the shared flag Masse::Edragbug when the timer's action runs.
 */
#include "foundation/Dragbugtimer.h"

#include "settings/Masse.h"

void Dragbugtimer::action()
{
    Masse::Edragbug = false;
}
