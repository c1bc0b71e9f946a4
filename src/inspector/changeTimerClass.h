#pragma once

#include "inspector/DisplayRequest.h"
#include "platform/Timer.h"

// One deferred display request, kept until the timer fires and runs the item display with it.
// Whoever holds the request destroys it to cancel it.
class changeTimerClass : public Timer {
    Q_OBJECT
public:
    explicit changeTimerClass(const ItemDisplay::DisplayRequest& request);

    const ItemDisplay::DisplayRequest& request() const { return m_request; }

protected:
    void action() override;

private:
    const ItemDisplay::DisplayRequest m_request;
};
