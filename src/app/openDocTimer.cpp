/*
 * Holds back App::handlefiledropEXE until documents stop arriving: start() renews the time stamp
 * that action() measures against.
 */
#include "app/openDocTimer.h"

#include "app/App.h"
#include "foundation/Exc.h"
#include "platform/TickCount.h"

namespace {

qint64 ticksNow()
{
    return openDocTimer::tickCount ? openDocTimer::tickCount() : TickCount::now();
}

}

openDocTimer::openDocTimer()
{
    setPeriod(kPeriod);
}

void openDocTimer::start()
{
    setMode(ModeOff);
    lasttime = ticksNow();
    done = false;
    setMode(ModeMultiple);
}

void openDocTimer::action()
{
    try {
        // Exactly 30 elapsed ticks still wait; 31 go through.
        if (ticksNow() - lasttime <= kQuietTicks)
            return;
        done = true;
        // Off before the call, whatever the call does.
        setMode(ModeOff);
        App::handlefiledropEXE();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("openDocTimer.Action"));
    }
}
