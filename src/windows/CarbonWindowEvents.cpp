#include "windows/CarbonWindowEvents.h"

#include "foundation/Exc.h"
#include "windows/StandardWin.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

CarbonWindowEvents::CarbonWindowEvents(QObject* parent) : QObject(parent) {}

CarbonWindowEvents::~CarbonWindowEvents() = default;

void CarbonWindowEvents::Listen()
{
    // Controls get their presses before the window does; only the application sees them all.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->installEventFilter(this);
}

bool CarbonWindowEvents::eventFilter(QObject* watched, QEvent* event)
{
    try {
        if (!win || !watched->isWidgetType())
            return false;
        const QEvent::Type type = event->type();
        if (type != QEvent::MouseButtonPress && type != QEvent::KeyPress)
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->window() != win)
            return false;
        if (type == QEvent::MouseButtonPress) {
            win->Mmefocus();
            return false;
        }
        // Keys typed into a blocked window's controls are swallowed as well as the window's.
        return win->AmItheDialog() && widget != win;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("CarbonWindowEvents"));
        return false;
    }
}
