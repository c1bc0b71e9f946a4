#include "platform/Date.h"

#include "support/ZoneGuard.h"

#include <QDateTime>

#include <gtest/gtest.h>

TEST(Date, TotalSecondsCountLocalTimeSince1904)
{
    const struct {
        const char* zone;
        qint64 unixSeconds;
        double totalSeconds;
        int year, month, day, hour;
    } cases[] = {
        {"UTC", 0, 2082844800.0, 1970, 1, 1, 0},
        {"Europe/Berlin", 0, 2082844800.0 + 3600, 1970, 1, 1, 1},
        // Summer time: two hours ahead of UTC.
        {"Europe/Berlin", 1719835200, 1719835200.0 + 2082844800 + 7200, 2024, 7, 1, 14},
        {"America/New_York", 1719835200, 1719835200.0 + 2082844800 - 4 * 3600, 2024, 7, 1, 8},
        {"UTC", -2082844800, 0.0, 1904, 1, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.unixSeconds));
        ZoneGuard zone(c.zone);
        const Date date = Date::fromUnixSeconds(c.unixSeconds);
        EXPECT_EQ(date.TotalSeconds(), c.totalSeconds);
        EXPECT_EQ(date.unixSeconds(), c.unixSeconds);
        EXPECT_EQ(Date::fromTotalSeconds(c.totalSeconds).unixSeconds(), c.unixSeconds);
        EXPECT_EQ(date.Year(), c.year);
        EXPECT_EQ(date.Month(), c.month);
        EXPECT_EQ(date.Day(), c.day);
        EXPECT_EQ(date.Hour(), c.hour);
    }
}

TEST(Date, ANewDateHoldsNow)
{
    // Read from the clock a date reads: time() takes the coarse clock, which may still show the
    // second before.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const Date now;
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    EXPECT_GE(now.unixSeconds(), before);
    EXPECT_LE(now.unixSeconds(), after);
}

TEST(Date, DayOfWeekCountsFromSunday)
{
    ZoneGuard zone("UTC");
    EXPECT_EQ(Date::fromUnixSeconds(0).DayOfWeek(), 5);            // 1970-01-01 was a Thursday
    EXPECT_EQ(Date::fromUnixSeconds(3 * 86400).DayOfWeek(), 1);    // the Sunday after
}

TEST(Date, ConversionsAgreeWithQtAcrossZoneChanges)
{
    // Every six hours for two years, with the hours around each change of offset on the way.
    for (const char* zoneName : {"Europe/Berlin", "America/New_York", "Australia/Lord_Howe", "UTC"}) {
        SCOPED_TRACE(zoneName);
        ZoneGuard zone(zoneName);
        for (qint64 at = 1700000000; at < 1700000000 + 2 * 366 * 86400; at += 6 * 3600) {
            const QDateTime local = QDateTime::fromSecsSinceEpoch(at).toLocalTime();
            const QDateTime later = QDateTime::fromSecsSinceEpoch(at + 6 * 3600).toLocalTime();
            const qint64 step = local.offsetFromUtc() == later.offsetFromUtc() ? 6 * 3600 : 900;
            for (qint64 t = at; t < at + 6 * 3600; t += step) {
                const QDateTime moment = QDateTime::fromSecsSinceEpoch(t).toLocalTime();
                const Date date = Date::fromUnixSeconds(t);
                ASSERT_EQ(date.TotalSeconds(), double(t + Date::kMacEpochOffset + moment.offsetFromUtc())) << t;
                // A wall-clock time read back as Qt reads it, skipped and repeated hours included.
                const QDateTime wall = QDateTime(QDate(1904, 1, 1), QTime(0, 0), Qt::UTC).addSecs(qint64(date.TotalSeconds()) + 1800);
                const QDateTime asLocal(wall.date(), wall.time(), Qt::LocalTime);
                ASSERT_EQ(Date::fromTotalSeconds(date.TotalSeconds() + 1800).unixSeconds(), asLocal.toSecsSinceEpoch()) << t;
            }
        }
    }
}
