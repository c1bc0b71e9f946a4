/*
 * Turns the monotonic clock's seconds and nanoseconds into whole sixtieths.
 */
#include "platform/TickCount.h"

#include <ctime>

namespace TickCount {

qint64 now()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<qint64>(t.tv_sec) * 60 + t.tv_nsec / (1000000000 / 60);
}

}
