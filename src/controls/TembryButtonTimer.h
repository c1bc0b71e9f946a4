#pragma once

#include "platform/Timer.h"

class TembryButton;

// While the mouse is over a button whose tooltips or icons follow the modifier keys, makes the
// button look at the modifiers every 250 ms.
class TembryButtonTimer : public Timer {
public:
    explicit TembryButtonTimer(TembryButton* owner);

    TembryButton* button;

protected:
    void action() override;
};
