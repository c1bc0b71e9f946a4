#include "controls/ttTimerBB.h"

#include "controls/TTBevelbutton.h"

ttTimerBB::ttTimerBB(TTBevelbutton* owner)
    : button(owner)
{
}

void ttTimerBB::action()
{
    if (button)
        button->hoverTimerFired();
}
