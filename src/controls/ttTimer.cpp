/*
 * Sets its fired flag before calling the control, which can then read it.
 */
#include "controls/ttTimer.h"

#include "controls/TTcanvas2.h"

ttTimer::ttTimer(TTcanvas2* control)
    : m_button(control)
{
}

void ttTimer::action()
{
    m_fired = true;
    if (m_button)
        m_button->hoverTimerFired(*this);
}
