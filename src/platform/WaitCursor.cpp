/*
 * Takes a wait or busy override cursor down while a Pause lives and puts the same shape back when
 * it ends; off the application's thread it does nothing.
 */
#include "platform/WaitCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

namespace WaitCursor {

namespace {

bool onWindowThread()
{
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app != nullptr && QThread::currentThread() == app->thread();
}

}

Pause::Pause()
{
    try {
        if (!onWindowThread())
            return;
        const QCursor* shown = QGuiApplication::overrideCursor();
        if (shown == nullptr)
            return;
        const Qt::CursorShape shape = shown->shape();
        if (shape != Qt::WaitCursor && shape != Qt::BusyCursor)
            return;
        // Pops one level of the override stack; the destructor's push balances it.
        QGuiApplication::restoreOverrideCursor();
        m_lifted = shape;
    } catch (...) {
        m_lifted = -1;
    }
}

Pause::~Pause()
{
    // An exception leaving a destructor would end the program.
    try {
        if (m_lifted >= 0 && onWindowThread())
            QGuiApplication::setOverrideCursor(QCursor(static_cast<Qt::CursorShape>(m_lifted)));
    } catch (...) {
    }
}

}
