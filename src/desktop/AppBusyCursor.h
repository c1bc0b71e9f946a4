#pragma once

#include "desktop/BusyCursor.h"

// The application's override cursor, on the window thread only.
class AppBusyCursor : public BusyCursor {
public:
    int lift() override;
    void restore(int shape) override;
};
