#pragma once

#include "platform/Timer.h"

class TTcanvas2;

// The hover timer of a control's delayed tooltip.
class ttTimer : public Timer {
public:
    explicit ttTimer(TTcanvas2* control);

    TTcanvas2* button;
    bool fired = false;

protected:
    void action() override;
};
