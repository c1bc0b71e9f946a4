/*
 * Passes each firing on to its bevel button, if it has one.
 */
#include "controls/ttTimerBB.h"

#include "controls/TTBevelbutton.h"

ttTimerBB::ttTimerBB(TTBevelbutton* owner)
    : m_button(owner)
{
}

void ttTimerBB::action()
{
    if (m_button)
        m_button->hoverTimerFired();
}
