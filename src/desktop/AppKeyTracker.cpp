#include "desktop/AppKeyTracker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QThread>

#include <utility>

namespace {

// What a window would act on: held back while a job takes in the waiting input, as the
// windows behind an alert get none of it. Repaints and queued calls still run.
bool heldBack(const QEvent* event)
{
    switch (event->type()) {
    case QEvent::Close:
    case QEvent::Shortcut:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return event->isInputEvent();
    }
}

// The modifiers held with the event. A key event of a modifier key itself counts its key as
// held on the press and let go on the release, as the window system reports it.
Qt::KeyboardModifiers modifiersOf(const QEvent* event)
{
    const Qt::KeyboardModifiers held = static_cast<const QInputEvent*>(event)->QInputEvent::modifiers();
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease)
        return held;
    switch (static_cast<const QKeyEvent*>(event)->key()) {
    case Qt::Key_Shift:
        return held ^ Qt::ShiftModifier;
    case Qt::Key_Control:
        return held ^ Qt::ControlModifier;
    case Qt::Key_Alt:
        return held ^ Qt::AltModifier;
    case Qt::Key_Meta:
        return held ^ Qt::MetaModifier;
    case Qt::Key_AltGr:
        return held ^ Qt::GroupSwitchModifier;
    default:
        return held;
    }
}

}

AppKeyTracker::AppKeyTracker()
{
    watch();
}

void AppKeyTracker::watch()
{
    if (m_watching || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(this);
    m_watching = true;
}

Qt::KeyboardModifiers AppKeyTracker::modifiers() const
{
    const_cast<AppKeyTracker*>(this)->watch();
    return m_modifiers;
}

bool AppKeyTracker::isKeyDown(int qtKey) const
{
    const_cast<AppKeyTracker*>(this)->watch();
    return m_down.contains(qtKey);
}

QList<QKeyCombination> AppKeyTracker::takeWaitingPresses()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || m_taking || QThread::currentThread() != app->thread())
        return {};
    // Installed last, the filter sees the input before any other and keeps it from them.
    app->removeEventFilter(this);
    app->installEventFilter(this);
    m_watching = true;
    m_taking = true;
    // Timers and sockets wait for the loop: only what is already queued is looked at, and
    // nothing here asks the window system and waits for its answer.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers | QEventLoop::X11ExcludeTimers);
    m_taking = false;
    return std::exchange(m_waiting, {});
}

void AppKeyTracker::keepPresses(bool keep)
{
    watch();
    // A press left from the job before counts for no later one.
    m_keeping = keep;
    m_waiting.clear();
}

QList<QKeyCombination> AppKeyTracker::takeKeptPresses()
{
    return std::exchange(m_waiting, {});
}

bool AppKeyTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (event->isInputEvent())
        m_modifiers = modifiersOf(event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        m_down.insert(key->key());
        if ((m_taking || (m_keeping && !modalWindowShown())) && !key->isAutoRepeat())
            m_waiting.append(QKeyCombination(modifiersOf(event), Qt::Key(key->key())));
        break;
    }
    case QEvent::ShortcutOverride:
        // Taken as a key press of a focused field, so no shortcut acts on it.
        if (m_taking) {
            event->accept();
            return true;
        }
        break;
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat())
            m_down.remove(key->key());
        break;
    }
    case QEvent::ApplicationDeactivate:
        // Releases that happen in another application never reach us.
        m_down.clear();
        m_modifiers = Qt::NoModifier;
        break;
    default:
        break;
    }
    if (m_taking && heldBack(event))
        return true;
    return QObject::eventFilter(watched, event);
}
