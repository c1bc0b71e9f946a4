// IIM dates shown by the system's date conventions.
#include "metadata/MetaData.h"

#include "foundation/Exc.h"

#include <QDate>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <array>

namespace MetaData {

namespace {

// Two-digit years fall between 1950 and 2049: 50 reads as 1950, 49 as 2049.
constexpr int kCenturyWindow = 1950;

// Three numbers in the order of the system's short date form (day, month and year in any
// order), with any separators between them.
QDate readSystemDate(const QString& text)
{
    static const QRegularExpression threeNumbers(QStringLiteral("^\\s*(\\d{1,4})[-/. ]+(\\d{1,4})[-/. ]+(\\d{1,4})\\s*$"));
    const QRegularExpressionMatch match = threeNumbers.match(text);
    if (!match.hasMatch())
        return QDate();
    const QString format = QLocale().dateFormat(QLocale::ShortFormat);
    struct Part {
        qsizetype at;
        char kind;
    };
    // Only the first place of each letter counts. In "M/d/yy" M stands at 0, d at 2 and y at 3, so
    // the three numbers are read as month, day, year.
    std::array<Part, 3> order{{{format.indexOf(QLatin1Char('d')), 'd'},
                               {format.indexOf(QLatin1Char('M')), 'M'},
                               {format.indexOf(QLatin1Char('y')), 'y'}}};
    for (const Part& part : order) {
        if (part.at < 0)
            return QDate();
    }
    std::sort(order.begin(), order.end(), [](const Part& a, const Part& b) { return a.at < b.at; });
    int day = 0;
    int month = 0;
    int year = 0;
    for (int i = 0; i < 3; ++i) {
        const QString digits = match.captured(i + 1);
        const int number = digits.toInt();
        switch (order[std::size_t(i)].kind) {
        case 'd': day = number; break;
        case 'M': month = number; break;
        default:
            year = number;
            // Goes by the count of digits, not the value: "05" becomes 2005, while "0005" stays
            // the year 5.
            if (digits.size() <= 2)
                year += year + 1900 < kCenturyWindow ? 2000 : 1900;
            break;
        }
        // Keeps a text with its year in front from being misread: where the system puts the day
        // first, "2024-05-07" is refused here.
        if (order[std::size_t(i)].kind != 'y' && digits.size() > 2)
            return QDate();
    }
    // An impossible day such as 31 February makes an invalid QDate, which the caller tests for.
    return QDate(year, month, day);
}

}

QString MparseDate(const QString& text)
{
    try {
        QString s = text;
        // Only a text without separators is rearranged: "20240507" becomes "07-05-2024". An empty
        // text skips this, fails to match and comes back empty.
        if (!s.isEmpty() && !s.contains(QLatin1Char('-')) && !s.contains(QLatin1Char('/')) && !s.contains(QLatin1Char(' ')))
            s = s.mid(6, 2) + QLatin1Char('-') + s.mid(4, 2) + QLatin1Char('-') + s.left(4);
        const QDate date = readSystemDate(s);
        return date.isValid() ? QLocale().toString(date, QLocale::ShortFormat) : s;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MetaData.MparseDate"));
        return text;
    }
}

}
