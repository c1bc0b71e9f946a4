/*
 * Turns stored numbers into field text and typed text back into numbers, with nullopt for text
 * that may not be stored. The readers share number() for the strict parsing and then apply their
 * own range. Kilobytes and pixels use the C locale, while seconds and per cent follow the
 * caller's.
 */
#include "prefs/PrefsNumberText.h"

#include <cmath>
#include <limits>

namespace {

// Exact as a double, so a value held to it fits the cast to int, which is undefined beyond that
// range.
constexpr double kIntMax = std::numeric_limits<int>::max();

// Plain decimal numbers only: no grouping, nothing after the number.
std::optional<double> number(const QString& text, QLocale locale)
{
    locale.setNumberOptions(QLocale::RejectGroupSeparator | QLocale::OmitGroupSeparator);
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QLocale plain(QLocale locale)
{
    // Without separators 1234.5 is written in a form number() reads again; it refuses grouped
    // text.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

} // namespace

namespace PrefsNumberText {

QString kilobytes(int bytes)
{
    if (bytes == -1)
        return QStringLiteral("-1");
    QString text = QString::number(bytes / 1024.0, 'f', 1);
    // The field's pattern has no leading zero.
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

std::optional<int> bytesFromKilobytes(const QString& text)
{
    const std::optional<double> value = number(text, QLocale::c());
    if (!value)
        return std::nullopt;
    if (*value == -1)
        return -1;
    if (*value < 0)
        return std::nullopt;
    // 1.5 gives 1536, while 3000000 would give 3072000000 and is held to 2147483647.
    return int(std::min(std::trunc(*value * 1024), kIntMax));
}

QString seconds(double value, const QLocale& locale)
{
    return plain(locale).toString(value, 'f', 1);
}

std::optional<double> secondsFromText(const QString& text, const QLocale& locale)
{
    const std::optional<double> value = number(text, locale);
    if (!value || (*value < 0 && *value != -1))
        return std::nullopt;
    return *value + 0.0;   // "-0" is zero, shown without its sign
}

std::optional<int> wholeNumber(const QString& text)
{
    const std::optional<double> value = number(text, QLocale::c());
    if (!value || *value < 0)
        return std::nullopt;
    return int(std::min(std::trunc(*value), kIntMax));
}

QString qualityPercent(int value, const QLocale& locale)
{
    return plain(locale).toString(value / 10.24, 'f', 1) + QStringLiteral(" %");
}

}
