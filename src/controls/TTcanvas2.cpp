#include "controls/TTcanvas2.h"

#include "controls/ControlHost.h"
#include "platform/KeyTracker.h"

namespace {

constexpr int kDefaultDelay = 500;

}

TTcanvas2::TTcanvas2(QWidget* parent)
    : Canvas(parent)
{
}

TTcanvas2::~TTcanvas2()
{
    // A control made anew under the pointer gets no leave: its tooltip would stay for good.
    if (m_tooltipUp)
        ControlHost::current().hideToolTip();
}

void TTcanvas2::takeTooltipAway()
{
    if (!m_tooltipUp)
        return;
    m_tooltipUp = false;
    window()->removeEventFilter(this);
    ControlHost::current().hideToolTip();
}

bool TTcanvas2::eventFilter(QObject* watched, QEvent* event)
{
    // The window moved or hid: the tooltip no longer stands below the control.
    if (m_tooltipUp && watched == window() && (event->type() == QEvent::Move || event->type() == QEvent::Hide))
        takeTooltipAway();
    return Canvas::eventFilter(watched, event);
}

void TTcanvas2::moveEvent(QMoveEvent* event)
{
    // Laid out anew, the control leaves the pointer without the pointer moving: no leave comes.
    takeTooltipAway();
    Canvas::moveEvent(event);
}

void TTcanvas2::hideEvent(QHideEvent* event)
{
    takeTooltipAway();
    Canvas::hideEvent(event);
}

bool TTcanvas2::tooltipSilenced() const
{
    return disabledHelp() == QLatin1String("-");
}

void TTcanvas2::armHoverTimer(int period)
{
    // Replacing the old timer releases it, which cancels it.
    ttimer = std::make_unique<ttTimer>(this);
    ttimer->setPeriod(period);
    ttimer->setMode(Timer::ModeSingle);
}

void TTcanvas2::mouseEnter()
{
    if (!tooltipSilenced())
        armHoverTimer(ttTime == 0 ? kDefaultDelay : ttTime);
    MouseEnter();
}

void TTcanvas2::mouseMove(int x, int y)
{
    if (Oldballoonhelp != Balloonhelp && !tooltipSilenced()) {
        ControlHost::current().hideToolTip();
        armHoverTimer(kDefaultDelay);
    }
    Oldballoonhelp = Balloonhelp;
    MouseMove(x, y);
}

void TTcanvas2::mouseExit()
{
    if (ttimer) {
        ttimer->setMode(Timer::ModeOff);
        ttimer.reset();
        ControlHost::current().hideToolTip();
    }
    takeTooltipAway();
    MouseExit();
}

bool TTcanvas2::mouseDown(int x, int y)
{
    if (ttimer)
        ttimer->setMode(Timer::ModeOff);
    ControlHost::current().hideToolTip();
    m_tooltipUp = false;
    window()->removeEventFilter(this);
    return MouseDown(x, y);
}

void TTcanvas2::showTTnow()
{
    if (ttimer && ttimer->fired) {
        ControlHost::current().hideToolTip();
        armHoverTimer(0);
    }
}

void TTcanvas2::hoverTimerFired(ttTimer& timer)
{
    ControlHost::current().hideToolTip();
    if (!isVisible())
        return;
    const int x = windowLeft() + (TTstart > 0 ? TTstart : left());
    const KeyTracker& keys = KeyTracker::current();
    // First match wins, and an empty text for the held modifier shows nothing.
    const QString& text = keys.commandKey() ? balloonhelp1
        : keys.optionKey()                  ? balloonhelp2
        : keys.controlKey()                 ? balloonhelp3
        : keys.shiftKey()                   ? balloonhelp4
                                            : Balloonhelp;
    if (text.isEmpty())
        return;
    timer.setMode(Timer::ModeOff);
    ControlHost::current().showToolTip(boldString, text, x, windowTop() + top() + height());
    if (!m_tooltipUp) {
        m_tooltipUp = true;
        window()->installEventFilter(this);
    }
}
