/*
 * Converts byte counts to one-decimal kilobyte text and back, with -1 kept as a marker. The
 * rounding loses bytes: 1500 shows as "1.5", which reads back as 1536.
 */
#include "prefs/KilobyteLength.h"

#include <cmath>
#include <limits>

namespace KilobyteLength {

QString shown(int bytes)
{
    if (bytes == -1)
        return QStringLiteral("-1");
    QString text = QString::number(bytes / 1024.0, 'f', 1);
    // No leading zero: ".5", "-.5".
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

int stored(const QString& typed, int previous)
{
    bool ok = false;
    const double kilobytes = typed.trimmed().toDouble(&ok);
    if (!ok || std::isnan(kilobytes))
        return previous;
    if (kilobytes == -1)
        return -1;
    if (kilobytes < 0)
        return previous;
    const double bytes = std::trunc(kilobytes * 1024);
    // Tested before the cast, because converting a double beyond int's range is undefined;
    // infinity ends here too.
    if (bytes >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return int(bytes);
}

}
