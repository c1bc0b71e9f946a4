#pragma once

#include <QDateTime>

// A moment as the program counts it: TotalSeconds since 1904-01-01 00:00:00 local time.
// A new Date holds now. Catalog dates of 0 ("never set") stay 0 through both conversions.
class Date {
public:
    Date();
    static Date fromTotalSeconds(double totalSeconds);
    static Date fromUnixSeconds(qint64 unixSeconds);     // a moment in UTC
    static Date fromQDateTime(const QDateTime& moment);

    double TotalSeconds() const { return m_totalSeconds; }
    void setTotalSeconds(double totalSeconds) { m_totalSeconds = totalSeconds; }

    // The same moment as seconds since 1970 UTC, and back to a Qt date.
    qint64 unixSeconds() const;
    QDateTime toQDateTime() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int DayOfWeek() const;       // 1 Sunday .. 7 Saturday, as the Mac counts

    friend bool operator==(const Date&, const Date&) = default;

    // Seconds from 1904-01-01 to 1970-01-01.
    static constexpr qint64 kMacEpochOffset = 2082844800;

private:
    explicit Date(double totalSeconds) : m_totalSeconds(totalSeconds) {}
    QDateTime wallClock() const;

    double m_totalSeconds = 0;
};
