#pragma once

#include "platform/Timer.h"

class TTBevelbutton;

// The hover timer of a bevel button's tooltip.
class ttTimerBB : public Timer {
public:
    explicit ttTimerBB(TTBevelbutton* owner);

    TTBevelbutton* button;

protected:
    void action() override;
};
