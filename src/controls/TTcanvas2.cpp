#include "controls/TTcanvas2.h"

#include "controls/ControlHost.h"
#include "desktop/KeyTracker.h"

namespace {

constexpr int kDefaultDelay = 500;

}

TTcanvas2::TTcanvas2(QWidget* parent)
    : Canvas(parent)
{
}

TTcanvas2::~TTcanvas2() = default;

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
    m_tooltip.takeAway();
    MouseExit();
}

bool TTcanvas2::mouseDown(int x, int y)
{
    if (ttimer)
        ttimer->setMode(Timer::ModeOff);
    m_tooltip.hide();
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
    m_tooltip.shown();
}
