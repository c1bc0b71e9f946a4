/*
 * Turns a date into one line of comma-separated text and reads such a line back. Reading looks for
 * the date in the whole text and then in each comma field, takes the time from the later fields
 * and cuts it at whatever separator it uses. A text without a readable date falls back to today,
 * so a caller that must know the difference asks readsDate. Exceptions while reading go to Exc::MR
 * and end in a false or empty answer.
 */
#include "foundation/parseDateTime.h"

#include "foundation/DateTexts.h"
#include "foundation/Exc.h"

#include <QLocale>
#include <QStringList>

namespace {

// The number a field begins with (blanks and a sign allowed), 0 when it has none.
int leadingNumber(const QString& field)
{
    // "05 PM" gives 5 and "PM" gives 0. At most ten characters are taken, sign included, and a
    // number too large for int counts as 0.
    const QString trimmed = field.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed.at(end) == QLatin1Char('-') || trimmed.at(end) == QLatin1Char('+')))
        ++end;
    while (end < trimmed.size() && trimmed.at(end).isDigit() && end < 10)
        ++end;
    bool ok = false;
    const int value = trimmed.left(end).toInt(&ok);
    return ok ? value : 0;
}

// Qt reads a two-digit year as 19xx; the system puts it within 80 years back and 20 ahead.
QDate withCentury(QDate date, const QString& format)
{
    if (!date.isValid() || format.contains(QStringLiteral("yyyy")) || !format.contains(QStringLiteral("yy")))
        return date;
    const int thisYear = QDate::currentDate().year();
    // In 2030 a year read as 1949 lies below 1950 and becomes 2049, while 1950 stays.
    while (date.year() < thisYear - 80)
        date = date.addYears(100);
    return date;
}

// The date parser: the first comma field that reads as a date in the user's formats.
QDate parseDate(const QString& text)
{
    const QLocale locale;
    const QString formats[] = {locale.dateFormat(QLocale::ShortFormat), locale.dateFormat(QLocale::LongFormat),
                               QStringLiteral("yyyy-MM-dd")};
    QStringList candidates = text.split(QLatin1Char(','));
    // The whole text goes first, because a long date may itself hold commas and the split would
    // break it.
    candidates.prepend(text);
    for (const QString& candidate : candidates) {
        for (const QString& format : formats) {
            const QDate date = withCentury(locale.toDate(candidate.trimmed(), format), format);
            if (date.isValid())
                return date;
        }
    }
    return QDate();
}

}

bool parseDateTime::readsDate(const QString& text) const
{
    try {
        return parseDate(text).isValid();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("readsDate"));
        return false;
    }
}

QString parseDateTime::GetSpecialDateFormat(const std::optional<Date>& date) const
{
    if (!date)
        return QString();
    const QDateTime moment = date->toQDateTime();
    return DateTexts::longDate(moment.date()).left(2) + QStringLiteral(", ") + DateTexts::shortDate(moment.date())
           + QStringLiteral(", ") + DateTexts::longTime(moment.time());
}

QString parseDateTime::whatseparator(const QString& text) const
{
    for (const QChar c : text) {
        if (c != QLatin1Char(' ') && !(c >= QLatin1Char('0') && c <= QLatin1Char('9')))
            return QString(c);
    }
    return QString();
}

std::optional<Date> parseDateTime::getdatefromSpecialdateformat(const QString& text) const
{
    try {
        const QStringList fields = text.split(QLatin1Char(','));
        QString timePart;
        // "Su, 12/13/26, 3:04:05 PM" has three fields and the time is the third. With two fields
        // the time is the second; with one there is none, which reads as midnight.
        if (fields.size() == 2)
            timePart = fields.mid(1).join(QLatin1Char(','));
        else if (fields.size() >= 3)
            timePart = fields.mid(2).join(QLatin1Char(','));

        const QDate parsed = parseDate(text);
        const QDate date = parsed.isValid() ? parsed : QDate::currentDate();

        const QString separator = whatseparator(timePart);
        // "3:04:05 PM" splits at ":" into 3, 04 and "05 PM". A field that is absent reads as 0.
        const QStringList timeFields = separator.isEmpty() ? QStringList{timePart} : timePart.split(separator);
        int hour = leadingNumber(timeFields.value(0));
        const int minute = leadingNumber(timeFields.value(1));
        const int second = leadingNumber(timeFields.value(2));
        if (parsed.isValid()) {
            // 12 PM stays 12 and 3 PM becomes 15; 12 AM becomes 0.
            if (timePart.contains(QStringLiteral("PM"), Qt::CaseInsensitive)) {
                if (hour != 12)
                    hour += 12;
            } else if (timePart.contains(QStringLiteral("AM"), Qt::CaseInsensitive) && hour == 12) {
                hour = 0;
            }
        }
        // Out-of-range fields carry over, as the system's date does.
        return Date::fromQDateTime(date.startOfDay().addSecs(qint64(hour) * 3600 + qint64(minute) * 60 + second));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("getdatefromSpecialdateformat"));
        return std::nullopt;
    }
}
