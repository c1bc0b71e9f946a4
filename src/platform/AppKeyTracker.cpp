/*
 * Keeps the set of keys held down by filtering the events of the whole application. Presses add a
 * key, real releases remove it, and deactivation empties the set. Modifiers are not tracked but
 * queried when asked for.
 */
#include "platform/AppKeyTracker.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>

AppKeyTracker::AppKeyTracker()
{
    watch();
}

void AppKeyTracker::watch()
{
    // Without an application object there is nothing to filter yet, so isKeyDown() calls this
    // again later; m_watching keeps the filter from being installed twice.
    if (m_watching || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installEventFilter(this);
    m_watching = true;
}

Qt::KeyboardModifiers AppKeyTracker::modifiers() const
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QGuiApplication::queryKeyboardModifiers();
    return Qt::NoModifier;
}

bool AppKeyTracker::isKeyDown(int qtKey) const
{
    const_cast<AppKeyTracker*>(this)->watch();
    return m_down.contains(qtKey);
}

bool AppKeyTracker::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        m_down.insert(key->key());
        break;
    }
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Auto-repeat sends releases while the key is still held, and these must not remove it.
        if (!key->isAutoRepeat())
            m_down.remove(key->key());
        break;
    }
    case QEvent::ApplicationDeactivate:
        // Releases that happen in another application never reach us.
        m_down.clear();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
