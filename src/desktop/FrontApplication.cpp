#include "desktop/FrontApplication.h"

#include "desktop/X11FrontApplication.h"
#include "desktop/XConnection.h"

namespace {

struct ClassRow {
    const char* windowClass;    // compared without regard to case
    const char* creator;
};

// The file managers our selection actions are shipped for stand where the Finder stood.
constexpr ClassRow kClassTable[] = {
    {"org.gnome.Nautilus", "MACS"},
    {"Nautilus", "MACS"},
    {"Nemo", "MACS"},
    {"Caja", "MACS"},
    {"Thunar", "MACS"},
    {"dolphin", "MACS"},
    {"pcmanfm", "MACS"},
    {"pcmanfm-qt", "MACS"},
};

}

QString FrontApplication::creatorForWindowClass(const QString& windowClass)
{
    for (const ClassRow& row : kClassTable) {
        if (windowClass.compare(QLatin1String(row.windowClass), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(row.creator);
    }
    return windowClass.isEmpty() ? kUnknown : windowClass;
}

FrontApplication& FrontApplication::standard()
{
    static X11FrontApplication* x11 = new X11FrontApplication(XConnection::shared());   // for the run
    return *x11;
}
