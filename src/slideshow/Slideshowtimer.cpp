#include "slideshow/Slideshowtimer.h"

#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/ItemDisplay.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "desktop/KeyTracker.h"
#include "multimedia/SystemBeep.h"
#include "platform/Timer.h"
#include "settings/Masse.h"

#include <QPointer>

namespace {

constexpr int kZeroPeriodMs = 200;

int stepCurrentSet(int n)
{
    XZelmoArray* set = ItemSet::shared().rules();
    return set ? set->dostep(n) : 0;
}

void showCurrentItem()
{
    ItemDisplay::MShowItemmmmmmmmmmmEXE(false, Masse::EAutoplay > 0, false, false, false, false);
}

}

Slideshowtimer::Slideshowtimer(QObject* parent)
    : QObject(parent)
    , m_steps{stepCurrentSet, showCurrentItem}
{
}

Slideshowtimer::~Slideshowtimer() = default;

void Slideshowtimer::setSteps(Steps steps)
{
    m_steps = std::move(steps);
}

int Slideshowtimer::periodFor(int seconds)
{
    return seconds == 0 ? kZeroPeriodMs : seconds * 1000;
}

void Slideshowtimer::setTimer(int milliseconds)
{
    if (m_slideT)
        m_slideT->setPeriod(milliseconds == 0 ? kZeroPeriodMs : milliseconds);
}

void Slideshowtimer::arm()
{
    auto next = std::make_unique<Timer>();
    next->setPeriod(periodFor(Masse::EslideshowTimerPeriod));
    next->onAction = [this] { fired(); };
    replaceTimer(std::move(next));
    m_slideT->setMode(Timer::ModeSingle);
}

// The timer being replaced may be the one whose action runs now: it goes once its event
// returns, never under its own feet.
void Slideshowtimer::replaceTimer(std::unique_ptr<Timer> next)
{
    if (m_slideT) {
        m_slideT->setMode(Timer::ModeOff);
        m_slideT->onAction = nullptr;
        m_slideT.release()->deleteLater();
    }
    m_slideT = std::move(next);
}

void Slideshowtimer::playIt()
{
    try {
        m_parked = false;
        if (Masse::ESlideshowPlaystat)
            arm();
        else
            replaceTimer(nullptr);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("SlideshowMaster.playIt"));
    }
    report();
}

void Slideshowtimer::togglePlay()
{
    Masse::ESlideshowPlaystat = !Masse::ESlideshowPlaystat;
    playIt();
}

void Slideshowtimer::stop()
{
    Masse::ESlideshowPlaystat = false;
    m_parked = false;
    replaceTimer(nullptr);
    report();
}

void Slideshowtimer::fired()
{
    if (AreaLayoutModel::current().EzuS() == 0)
        return;
    // An alert or dialog holds the program: the show waits behind it instead of changing the
    // item under the user's answer.
    if (globalrunning::EdialogLock != 0) {
        arm();
        report();
        return;
    }
    showNext();
}

void Slideshowtimer::showNext()
{
    try {
        if (m_steps.step(1) != 0) {
            if (!Masse::EslideshowRepeat) {
                // The last item: wait there, quietly, until the user steps back or turns
                // repeat on.
                m_parked = Masse::ESlideshowPlaystat;
                if (Masse::ESlideshowPlaystat)
                    arm();
                else
                    replaceTimer(nullptr);
                report();
                return;
            }
            m_steps.step(-10);
        }
        m_parked = false;
        const bool cancelledBefore = cancelKeyDown();
        // Showing the item can end the presentation and this timer with it (an alert's loop,
        // the window closed meanwhile).
        const QPointer<Slideshowtimer> alive(this);
        m_steps.show();
        if (!alive)
            return;
        if (!cancelledBefore && !cancelKeyDown())
            arm();
        else if (m_slideT)
            m_slideT->setMode(Timer::ModeOff);   // halted: the timer that fired stays, unarmed
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("SlideshowMaster.showNext"));
    }
    report();
}

void Slideshowtimer::mdostep(int n)
{
    try {
        if (m_steps.step(n) != 0) {
            SystemBeep::current().beep();
            return;
        }
        m_steps.show();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("SlideshowMaster.mdostep"));
    }
}

bool Slideshowtimer::cancelKeyDown()
{
    const KeyTracker& keys = KeyTracker::current();
    return keys.isKeyDown(Qt::Key_Escape) || (keys.commandKey() && keys.isKeyDown(Qt::Key_Period));
}

Slideshowtimer::State Slideshowtimer::state() const
{
    if (!Masse::ESlideshowPlaystat)
        return State::Stopped;
    if (!m_slideT || !m_slideT->isRunning())
        return State::Halted;
    return m_parked ? State::Parked : State::Playing;
}

void Slideshowtimer::report()
{
    const State now = state();
    if (now == m_reported)
        return;
    m_reported = now;
    emit stateChanged(now);
}
