/*
 * Gives a push button its own delayed help tooltip, driven by Qt's mouse events. Entering arms a
 * one-shot timer, and so does a move after the help text changed; when it ends, hoverTimerFired
 * shows the text through ControlHost. A press stops the timer and leaving destroys it. The
 * subclass hooks run after this handling.
 */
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
    // Without tracking, Qt sends moves only while a mouse button is held, and a help text changed
    // during a hover would go unnoticed.
    setMouseTracking(true);
}

TTBevelbutton::~TTBevelbutton() = default;

bool TTBevelbutton::tooltipSilenced() const
{
    return m_disabledHelp == QLatin1String("-");
}

void TTBevelbutton::armHoverTimer()
{
    m_ttimer = std::make_unique<ttTimerBB>(this);
    m_ttimer->setPeriod(kDelay);
    m_ttimer->setMode(Timer::ModeSingle);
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
    if (m_oldBalloonhelp != toolTip() && !tooltipSilenced()) {
        ControlHost::current().hideToolTip();
        armHoverTimer();
    }
    m_oldBalloonhelp = toolTip();
    const QPoint p = event->position().toPoint();
    MouseMove(p.x(), p.y());
}

void TTBevelbutton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    if (m_ttimer) {
        m_ttimer->setMode(Timer::ModeOff);
        m_ttimer.reset();
        ControlHost::current().hideToolTip();
    }
    m_tooltip.takeAway();
    MouseExit();
}

void TTBevelbutton::mousePressEvent(QMouseEvent* event)
{
    // Stopped but not destroyed, so leaveEvent still finds the timer and hides the tooltip window.
    if (m_ttimer)
        m_ttimer->setMode(Timer::ModeOff);
    m_tooltip.hide();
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
    // With the window at x 200 and the button 30 inside it, the tooltip starts at 230; an
    // m_ttStart of 12 makes that 212.
    const int x = holder->geometry().x() + (m_ttStart > 0 ? m_ttStart : inWindow.x());
    const QString help = toolTip();
    if (help.isEmpty())
        return;
    ControlHost::current().showToolTip(false, help, x, holder->geometry().y() + inWindow.y() + height());
    m_tooltip.shown();
}
