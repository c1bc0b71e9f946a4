/*
 * Keeps the list of floating windows by base title, so a window is found under the same entry
 * whether or not its title carries the floating suffix.
 */
#include "windows/Win.h"

#include "foundation/Exc.h"

namespace Win {

// "Info:Floating" gives "Info", a title without a colon is returned whole, and one that starts
// with a colon gives an empty string.
QString baseTitle(const QString& title)
{
    const qsizetype colon = title.indexOf(QLatin1Char(':'));
    return colon < 0 ? title : title.left(colon);
}

void WinIsFloating(const QString& title)
{
    try {
        const QString base = baseTitle(title);
        // The list outlives the run; appending on every opening would grow it without end.
        if (!WinFloatingWindowsNames.contains(base))
            WinFloatingWindowsNames.append(base);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("WinIsFloating"));
    }
}

void WinIsNotFloating(const QString& title)
{
    try {
        WinFloatingWindowsNames.removeAll(baseTitle(title));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("WinIsNotFloating"));
    }
}

bool WinIsWindowfloating(const QString& title)
{
    try {
        return WinFloatingWindowsNames.contains(baseTitle(title));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("WinIsWindowfloating"));
        return false;
    }
}

}
