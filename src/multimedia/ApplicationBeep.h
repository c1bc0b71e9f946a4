#pragma once

#include "multimedia/SystemBeep.h"

// The window system's alert sound; installed at start by the window layer.
class ApplicationBeep : public SystemBeep {
public:
    void beep() override;
};
