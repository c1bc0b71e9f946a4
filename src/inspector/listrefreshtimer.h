#pragma once

#include "platform/Timer.h"

// The main window's delayed refresh: fires once and redraws the whole window.
class listrefreshtimer : public Timer {
    Q_OBJECT
public:
    listrefreshtimer();
    ~listrefreshtimer() override;

protected:
    void action() override;
};
