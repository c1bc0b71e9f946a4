/*
 * Runs a fade as a timer-driven child object of the window. start() ends an earlier fade, sets the
 * first value and creates the object; step() then moves by one until the target is met, detaches
 * the fade and calls done. The parent link is also how a running fade is found, so no separate
 * list is kept.
 */
#include "windows/WindowFade.h"

#include "foundation/Exc.h"
#include "platform/Timer.h"
#include "windows/WindowModul.h"

#include <QWidget>

#include <utility>

WindowFade* WindowFade::start(QWidget* window, int from, int to, bool stepwise, std::function<void()> done)
{
    if (!window)
        return nullptr;
    delete running(window);
    if (!stepwise || from == to) {
        WindowModul::setTransparency(window, to);
        if (done)
            done();
        return nullptr;
    }
    WindowModul::setTransparency(window, from);
    return new WindowFade(window, from, to, std::move(done));
}

WindowFade* WindowFade::running(const QWidget* window)
{
    return window ? window->findChild<WindowFade*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

WindowFade::WindowFade(QWidget* window, int from, int to, std::function<void()> done)
    : QObject(window)
    , m_window(window)
    , m_current(from)
    , m_to(to)
    , m_done(std::move(done))
    , m_timer(std::make_unique<Timer>())
{
    m_timer->setPeriod(kStepPeriod);
    // The handler is in place before the mode is set.
    m_timer->onAction = [this] { step(); };
    m_timer->setMode(Timer::ModeMultiple);
}

WindowFade::~WindowFade() = default;

void WindowFade::step()
{
    try {
        if (!m_window) {
            m_timer->setMode(Timer::ModeOff);
            return;
        }
        // Whole steps of one meet the target exactly: from 0 to 3 the ticks set 1, 2 and 3, and
        // the third ends the fade.
        m_current += m_to > m_current ? 1 : -1;
        WindowModul::setTransparency(m_window, m_current);
        if (m_current != m_to)
            return;
        m_timer->setMode(Timer::ModeOff);
        // Gone before done runs, so a fade started from done is the only one of the window.
        setParent(nullptr);
        // Deletion has to wait, because this code runs inside a callback of the timer that the
        // fade owns.
        deleteLater();
        if (m_done)
            std::exchange(m_done, {})();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("WindowFade.step"));
    }
}
