/*
 * Rounds slider milliseconds down to a step and turns them into a caption in seconds.
 */
#include "prefs/PrefsSelectionInterval.h"

#include "prefs/PrefsNumberText.h"

#include <QLocale>

namespace PrefsSelectionInterval {

int snapped(int value)
{
    if (value <= 0)
        return 0;
    // Integer division drops the remainder: 1499 / 500 is 2, which gives 1000.
    return value / kStep * kStep;
}

QString caption(int milliseconds)
{
    return PrefsNumberText::seconds(milliseconds / 1000.0, QLocale()) + QStringLiteral(" sec");
}

}
