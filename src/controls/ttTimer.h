#pragma once

#include "platform/Timer.h"

class TTcanvas2;

// The hover timer of a control's delayed tooltip.
class ttTimer : public Timer {
public:
    explicit ttTimer(TTcanvas2* control);

    TTcanvas2* button() const { return m_button; }
    void setButton(TTcanvas2* value) { m_button = value; }
    bool fired() const { return m_fired; }

protected:
    void action() override;

private:
    TTcanvas2* m_button;
    bool m_fired = false;
};
