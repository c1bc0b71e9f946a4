#pragma once

#include "platform/Timer.h"

// Clears the drag re-entrancy flag when it fires, so the next drop is handled again.
class Dragbugtimer : public Timer {
    Q_OBJECT
public:
    using Timer::Timer;

protected:
    void action() override;
};
