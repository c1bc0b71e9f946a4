#pragma once

#include "platform/Timer.h"

class TembryButton;

// While the mouse is over a button whose tooltips or icons follow the modifier keys, makes the
// button look at the modifiers every 250 ms.
class TembryButtonTimer : public Timer {
public:
    explicit TembryButtonTimer(TembryButton* owner);

    TembryButton* button() const { return m_button; }
    void setButton(TembryButton* value) { m_button = value; }

protected:
    void action() override;

private:
    TembryButton* m_button;
};
