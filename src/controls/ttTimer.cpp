#include "controls/ttTimer.h"

#include "controls/TTcanvas2.h"

ttTimer::ttTimer(TTcanvas2* control)
    : button(control)
{
}

void ttTimer::action()
{
    fired = true;
    if (button)
        button->hoverTimerFired(*this);
}
