#include "foundation/Dragbugtimer.h"

#include "app/Masse.h"

void Dragbugtimer::action()
{
    Masse::Edragbug = false;
}
