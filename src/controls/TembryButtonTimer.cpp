#include "controls/TembryButtonTimer.h"

#include "controls/TembryButton.h"

TembryButtonTimer::TembryButtonTimer(TembryButton* owner)
    : button(owner)
{
}

void TembryButtonTimer::action()
{
    if (button)
        button->checkstate();
}
