/*
 * Times the help tooltip of a canvas control and chooses its text only when the delay ends. The
 * canvas's mouse events arm, restart or cancel one timer, then go on to the subclass hooks, and
 * the timer reports back through hoverTimerFired. showTTnow takes the same path with a zero delay.
 */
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
    m_ttimer = std::make_unique<ttTimer>(this);
    m_ttimer->setPeriod(period);
    m_ttimer->setMode(Timer::ModeSingle);
}

void TTcanvas2::mouseEnter()
{
    if (!tooltipSilenced())
        armHoverTimer(m_ttTime == 0 ? kDefaultDelay : m_ttTime);
    MouseEnter();
}

void TTcanvas2::mouseMove(int x, int y)
{
    if (m_oldBalloonhelp != m_balloonhelp && !tooltipSilenced()) {
        ControlHost::current().hideToolTip();
        // A changed text waits the default 500 ms, even where m_ttTime sets another delay for
        // entering.
        armHoverTimer(kDefaultDelay);
    }
    m_oldBalloonhelp = m_balloonhelp;
    MouseMove(x, y);
}

void TTcanvas2::mouseExit()
{
    if (m_ttimer) {
        m_ttimer->setMode(Timer::ModeOff);
        m_ttimer.reset();
        ControlHost::current().hideToolTip();
    }
    m_tooltip.takeAway();
    MouseExit();
}

bool TTcanvas2::mouseDown(int x, int y)
{
    if (m_ttimer)
        m_ttimer->setMode(Timer::ModeOff);
    m_tooltip.hide();
    return MouseDown(x, y);
}

void TTcanvas2::showTTnow()
{
    // A timer still counting needs no restart, because hoverTimerFired reads the modifiers when it
    // ends.
    if (m_ttimer && m_ttimer->fired()) {
        ControlHost::current().hideToolTip();
        armHoverTimer(0);
    }
}

void TTcanvas2::hoverTimerFired(ttTimer& timer)
{
    // Hiding comes before the text is chosen, so a modifier without a text also removes the
    // tooltip shown for the previous one.
    ControlHost::current().hideToolTip();
    if (!isVisible())
        return;
    const int x = windowLeft() + (m_ttStart > 0 ? m_ttStart : left());
    const KeyTracker& keys = KeyTracker::current();
    // First match wins, and an empty text for the held modifier shows nothing.
    const QString& text = keys.commandKey() ? m_balloonhelp1
        : keys.optionKey()                  ? m_balloonhelp2
        : keys.controlKey()                 ? m_balloonhelp3
        : keys.shiftKey()                   ? m_balloonhelp4
                                            : m_balloonhelp;
    if (text.isEmpty())
        return;
    timer.setMode(Timer::ModeOff);
    ControlHost::current().showToolTip(m_boldString, text, x, windowTop() + top() + height());
    m_tooltip.shown();
}
