/*
 * Maps a type and creator pair to a theme icon name through a small table.
 */
#include "desktop/SystemIcons.h"

namespace SystemIcons {

namespace {

struct Row {
    const char* type;
    const char* creator;
    const char* themeName;
};

constexpr Row kIcons[] = {
    {"caut", "MACS", "dialog-warning"},
    {"help", "MACS", "help-browser"},
    {"ofld", "MACS", "folder-open"},
};

}

QIcon forTypeAndCreator(const QString& type, const QString& creator)
{
    // Both codes must match exactly, case included; an unlisted pair gives a null icon.
    for (const Row& row : kIcons) {
        if (type == QLatin1String(row.type) && creator == QLatin1String(row.creator))
            return QIcon::fromTheme(QLatin1String(row.themeName));
    }
    return QIcon();
}

}
