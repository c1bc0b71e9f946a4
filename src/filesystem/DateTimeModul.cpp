/*
 * Each conversion goes through Date, which holds the local reading, while Date::kMacEpochOffset
 * moves the count between the Unix epoch and the catalog's; an exception is logged and answered
 * with 0.
 */
#include "filesystem/DateTimeModul.h"

#include "foundation/Exc.h"
#include "platform/Date.h"

#include <cmath>

namespace DateTimeModul {

double ConvertLocalToUTCDateTime(double seconds)
{
    try {
        if (seconds == 0)
            return 0;
        return static_cast<double>(Date::fromTotalSeconds(seconds).unixSeconds() + Date::kMacEpochOffset);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ConvertLocalToUTCDateTime"));
        return 0;
    }
}

double ConvertUTCToLocalDateTime(double seconds)
{
    try {
        if (seconds == 0)
            return 0;
        // floor goes to the earlier second for negative counts too, where a plain cast would round
        // toward zero.
        return Date::fromUnixSeconds(static_cast<qint64>(std::floor(seconds)) - Date::kMacEpochOffset).TotalSeconds();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("ConvertUTCToLocalDateTime"));
        return 0;
    }
}

}
