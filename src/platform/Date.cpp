#include "platform/Date.h"

#include <QTimeZone>

#include <cmath>

namespace {

const QDateTime& macEpochWallClock()
{
    static const QDateTime epoch(QDate(1904, 1, 1), QTime(0, 0), QTimeZone::utc());
    return epoch;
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
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(unixSeconds, QTimeZone::utc());
    const int offset = utc.toLocalTime().offsetFromUtc();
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
