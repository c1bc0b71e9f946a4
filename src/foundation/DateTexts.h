#pragma once

#include <QDate>
#include <QString>
#include <QTime>

// The system's date and time texts in the user's locale (QLocale's default): the short date,
// the long and the abbreviated date (both begin with the weekday), the short time (hours and
// minutes) and the long time (with seconds, without the time zone).
namespace DateTexts {

QString shortDate(const QDate& date);
QString longDate(const QDate& date);
QString abbreviatedDate(const QDate& date);
QString shortTime(const QTime& time);
QString longTime(const QTime& time);

}
