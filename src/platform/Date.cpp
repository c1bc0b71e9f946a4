#include "platform/Date.h"

#include <QTimeZone>

#include <cmath>
#include <cstdint>
#include <ctime>
#include <optional>

namespace {

const QDateTime& macEpochWallClock()
{
    static const QDateTime epoch(QDate(1904, 1, 1), QTime(0, 0), QTimeZone::utc());
    return epoch;
}

constexpr qint64 kDay = 86400;

// The local zone's offset from UTC at a moment, from the C library, which reads the zone once
// (Qt has it look at /etc/localtime again for each conversion, a system call per date). Only
// within the years every zone table and Qt agree on; nullopt elsewhere, where Qt decides.
std::optional<int> localOffsetAt(qint64 unixSeconds)
{
    if (unixSeconds < kDay || unixSeconds > qint64(INT32_MAX) - kDay)
        return std::nullopt;
    const time_t moment = static_cast<time_t>(unixSeconds);
    struct tm parts {};
    if (!::localtime_r(&moment, &parts))
        return std::nullopt;
    return static_cast<int>(parts.tm_gmtoff);
}

}

Date::Date()
    : Date(fromQDateTime(QDateTime::currentDateTime()))
{
}

Date Date::fromTotalSeconds(double totalSeconds)
{
    return Date(totalSeconds);
}

Date Date::fromUnixSeconds(qint64 unixSeconds)
{
    const std::optional<int> known = localOffsetAt(unixSeconds);
    const int offset = known ? *known
                             : QDateTime::fromSecsSinceEpoch(unixSeconds, QTimeZone::utc()).toLocalTime().offsetFromUtc();
    return Date(static_cast<double>(unixSeconds + kMacEpochOffset + offset));
}

Date Date::fromQDateTime(const QDateTime& moment)
{
    return fromUnixSeconds(moment.toSecsSinceEpoch());
}

// The local wall-clock fields of this moment, held in a UTC date so no zone shifts them.
QDateTime Date::wallClock() const
{
    return macEpochWallClock().addSecs(static_cast<qint64>(std::floor(m_totalSeconds)));
}

qint64 Date::unixSeconds() const
{
    // Away from a change of the zone's offset a wall-clock time names exactly one moment;
    // near one (a skipped or repeated hour) Qt's rules decide.
    const qint64 wallSeconds = static_cast<qint64>(std::floor(m_totalSeconds)) - kMacEpochOffset;
    if (const std::optional<int> guess = localOffsetAt(wallSeconds)) {
        const qint64 moment = wallSeconds - *guess;
        if (localOffsetAt(moment) == guess && localOffsetAt(moment - kDay) == guess && localOffsetAt(moment + kDay) == guess)
            return moment;
    }
    const QDateTime wall = wallClock();
    const QDateTime local(wall.date(), wall.time(), Qt::LocalTime);
    return local.toSecsSinceEpoch();
}

QDateTime Date::toQDateTime() const
{
    return QDateTime::fromSecsSinceEpoch(unixSeconds());
}

int Date::Year() const { return wallClock().date().year(); }
int Date::Month() const { return wallClock().date().month(); }
int Date::Day() const { return wallClock().date().day(); }
int Date::Hour() const { return wallClock().time().hour(); }
int Date::Minute() const { return wallClock().time().minute(); }
int Date::Second() const { return wallClock().time().second(); }
int Date::DayOfWeek() const { return wallClock().date().dayOfWeek() % 7 + 1; }
