/*
 * Each text comes from a default QLocale built on the spot, so a changed default locale shows in
 * the next call.
 */
#include "foundation/DateTexts.h"

#include <QLocale>

namespace DateTexts {

namespace {

// Qt's long time format ends in the time zone ("t"); the system's long time has none.
QString longTimeFormat(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString kept;
    bool quoted = false;
    for (const QChar c : format) {
        // A quote switches the literal state, so a "t" in quoted text stays while "HH:mm:ss t"
        // loses its zone and, once trimmed, ends as "HH:mm:ss".
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (quoted || c != QLatin1Char('t'))
            kept.append(c);
    }
    return kept.trimmed();
}

}

QString shortDate(const QDate& date)
{
    return QLocale().toString(date, QLocale::ShortFormat);
}

QString longDate(const QDate& date)
{
    return QLocale().toString(date, QLocale::LongFormat);
}

QString abbreviatedDate(const QDate& date)
{
    const QLocale locale;
    QString format = locale.dateFormat(QLocale::LongFormat);
    // "dddd, d. MMMM yyyy" becomes "ddd, d. MMM yyyy"; order and punctuation stay the locale's.
    format.replace(QStringLiteral("dddd"), QStringLiteral("ddd"));
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return locale.toString(date, format);
}

QString shortTime(const QTime& time)
{
    return QLocale().toString(time, QLocale::ShortFormat);
}

QString longTime(const QTime& time)
{
    const QLocale locale;
    return locale.toString(time, longTimeFormat(locale));
}

}
