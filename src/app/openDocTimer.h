#pragma once

#include "platform/Timer.h"

#include <QtGlobal>

#include <functional>

// Waits for the end of a burst of opened documents: fires every 100 ms and, once more than
// 30 ticks have passed since start(), switches itself off and shows the last document.
class openDocTimer : public Timer {
    Q_OBJECT
public:
    static constexpr int kPeriod = 100;
    static constexpr qint64 kQuietTicks = 30;

    openDocTimer();

    void start();

    qint64 lasttime = 0;
    bool done = false;

    // The tick count the wait reads; tests set their own clock.
    static inline std::function<qint64()> tickCount;

protected:
    void action() override;
};
