#pragma once

#include "platform/Timer.h"

class TTBevelbutton;

// The hover timer of a bevel button's tooltip.
class ttTimerBB : public Timer {
public:
    explicit ttTimerBB(TTBevelbutton* owner);

    TTBevelbutton* button() const { return m_button; }
    void setButton(TTBevelbutton* value) { m_button = value; }

protected:
    void action() override;

private:
    TTBevelbutton* m_button;
};
