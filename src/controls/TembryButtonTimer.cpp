/*
 * Turns each timer tick into a checkstate call on the button.
 */
#include "controls/TembryButtonTimer.h"

#include "controls/TembryButton.h"

TembryButtonTimer::TembryButtonTimer(TembryButton* owner)
    : m_button(owner)
{
}

void TembryButtonTimer::action()
{
    // The owner can be null, and then a tick does nothing.
    if (m_button)
        m_button->checkstate();
}
