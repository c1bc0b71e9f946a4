#include "controls/TTBevelbutton.h"

#include "controls/ControlHost.h"

#include <QEnterEvent>
#include <QMouseEvent>

namespace {

constexpr int kDelay = 500;

}

TTBevelbutton::TTBevelbutton(QWidget* parent)
    : QPushButton(parent)
{
    setMouseTracking(true);
}

TTBevelbutton::~TTBevelbutton()
{
    // A button made anew under the pointer gets no leave: its tooltip would stay for good.
    if (m_tooltipUp)
        ControlHost::current().hideToolTip();
}

void TTBevelbutton::takeTooltipAway()
{
    if (!m_tooltipUp)
        return;
    m_tooltipUp = false;
    window()->removeEventFilter(this);
    ControlHost::current().hideToolTip();
}

bool TTBevelbutton::eventFilter(QObject* watched, QEvent* event)
{
    // The window moved or hid: the tooltip no longer stands below the button.
    if (m_tooltipUp && watched == window() && (event->type() == QEvent::Move || event->type() == QEvent::Hide))
        takeTooltipAway();
    return QPushButton::eventFilter(watched, event);
}

void TTBevelbutton::moveEvent(QMoveEvent* event)
{
    // Laid out anew, the button leaves the pointer without the pointer moving: no leave comes.
    takeTooltipAway();
    QPushButton::moveEvent(event);
}

void TTBevelbutton::hideEvent(QHideEvent* event)
{
    takeTooltipAway();
    QPushButton::hideEvent(event);
}

bool TTBevelbutton::tooltipSilenced() const
{
    return disabledHelp == QLatin1String("-");
}

void TTBevelbutton::armHoverTimer()
{
    ttimer = std::make_unique<ttTimerBB>(this);
    ttimer->setPeriod(kDelay);
    ttimer->setMode(Timer::ModeSingle);
}

bool TTBevelbutton::event(QEvent* event)
{
    // Our own delayed tooltip shows the help text; Qt's would show it a second time.
    if (event->type() == QEvent::ToolTip)
        return true;
    return QPushButton::event(event);
}

void TTBevelbutton::enterEvent(QEnterEvent* event)
{
    QPushButton::enterEvent(event);
    if (!tooltipSilenced())
        armHoverTimer();
    MouseEnter();
}

void TTBevelbutton::mouseMoveEvent(QMouseEvent* event)
{
    QPushButton::mouseMoveEvent(event);
    if (Oldballoonhelp != toolTip() && !tooltipSilenced()) {
        ControlHost::current().hideToolTip();
        armHoverTimer();
    }
    Oldballoonhelp = toolTip();
    const QPoint p = event->position().toPoint();
    MouseMove(p.x(), p.y());
}

void TTBevelbutton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    if (ttimer) {
        ttimer->setMode(Timer::ModeOff);
        ttimer.reset();
        ControlHost::current().hideToolTip();
    }
    takeTooltipAway();
    MouseExit();
}

void TTBevelbutton::mousePressEvent(QMouseEvent* event)
{
    if (ttimer)
        ttimer->setMode(Timer::ModeOff);
    ControlHost::current().hideToolTip();
    m_tooltipUp = false;
    window()->removeEventFilter(this);
    const QPoint p = event->position().toPoint();
    // A subclass that takes the press itself keeps it from the button.
    if (!Mousedown(p.x(), p.y()))
        QPushButton::mousePressEvent(event);
}

void TTBevelbutton::hoverTimerFired()
{
    if (!isVisible())
        return;
    const QWidget* holder = window();
    const QPoint inWindow = mapTo(holder, QPoint(0, 0));
    const int x = holder->geometry().x() + (TTstart > 0 ? TTstart : inWindow.x());
    const QString help = toolTip();
    if (help.isEmpty())
        return;
    ControlHost::current().showToolTip(false, help, x, holder->geometry().y() + inWindow.y() + height());
    if (!m_tooltipUp) {
        m_tooltipUp = true;
        window()->installEventFilter(this);
    }
}
