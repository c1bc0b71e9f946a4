#include "prefs/PrefsSelectionInterval.h"

#include <QLocale>

namespace PrefsSelectionInterval {

int snapped(int value)
{
    if (value <= 0)
        return 0;
    return value / kStep * kStep;
}

QString caption(int milliseconds)
{
    return QLocale().toString(milliseconds / 1000.0, 'f', 1) + QStringLiteral(" sec");
}

}
