/*
 * Lays a canvas over the window and judges mouse presses in an event filter before the controls
 * get them. Opening installs the filter on the window and on the application; each first sighting
 * of a press in this window goes to pressed(), which weighs the dialog lock, moves the focus and
 * then asks the window's own handler.
 */
#include "windows/WinAbdecker.h"

#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "settings/Masse.h"
#include "windows/StandardWin.h"
#include "windows/WindowModul.h"
#include "windows/WindowShell.h"

#include <QApplication>
#include <QMouseEvent>

WinAbdecker::WinAbdecker(QWidget* parent) : Canvas(parent)
{
    setObjectName(QStringLiteral("Abdecker"));
    // Presses reach the controls beneath; the blocker sees them through its filter.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

WinAbdecker::~WinAbdecker() = default;

void WinAbdecker::open()
{
    QWidget* host = window();
    // Without a parent the canvas is its own window, and there is nothing to cover.
    if (host == this)
        return;
    setGeometry(0, 0, host->width(), host->height());
    host->installEventFilter(this);
    // The application filter is what sees presses on child widgets. The host's events pass both
    // filters, so one press can arrive here twice.
    qApp->installEventFilter(this);
}

bool WinAbdecker::eventFilter(QObject* watched, QEvent* event)
{
    try {
        if (watched == window() && event->type() == QEvent::Resize) {
            // Locked to all four edges of the window.
            setGeometry(0, 0, window()->width(), window()->height());
            return false;
        }
        if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
            return false;
        auto* target = static_cast<QWidget*>(watched);
        if (target->window() != window())
            return false;
        auto* press = static_cast<QMouseEvent*>(event);
        // Qt hands an ignored press on to the parent widgets: judge each press once.
        if (event == m_lastPress && press->timestamp() == m_lastPressTime)
            return false;
        m_lastPress = event;
        // The pointer is only compared, never followed. The time goes with it because a later
        // event can lie at the same address.
        m_lastPressTime = press->timestamp();
        return pressed(target, press);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("WinAbdecker.MouseDown"));
        return false;
    }
}

bool WinAbdecker::pressed(QWidget* target, QMouseEvent* event)
{
    QWidget* own = window();
    QWidget* dialog = Masse::EcurrdialogWin.data();
    const bool standard = qobject_cast<StandardWin*>(own) != nullptr;
    if (standard && globalrunning::EdialogLock == 1 && dialog != own) {
        WindowShell::current().beep();
        if (dialog) {
            dialog->show();
            WindowModul::MWfocus(dialog, true);
        }
        // The press is dropped even when the dialog no longer exists.
        return true;
    }
    // Unlike lock 1, this makes no exception for the dialog itself: the window gets the focus, but
    // its controls don't get the press.
    if (standard && globalrunning::EdialogLock == 2) {
        WindowModul::MWfocus(own, true);
        return true;
    }
    if (!WindowModul::modifiersNow().testFlag(Qt::ControlModifier))
        WindowModul::MWfocus(own, true);
    // mapTo needs own to be target or one of its ancestors; eventFilter has checked that.
    const QPoint at = target->mapTo(own, event->position().toPoint());
    return mousedown ? mousedown(at.x(), at.y()) : false;
}
