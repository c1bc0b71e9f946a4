/*
 * Takes the application's busy cursor away and puts it back. The shape lift() returns is what
 * restore() needs later; -1 means nothing was removed, and restore() then does nothing.
 */
#include "desktop/AppBusyCursor.h"

#include <QCursor>
#include <QGuiApplication>
#include <QThread>

namespace {

bool onWindowThread()
{
    const auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    return app != nullptr && QThread::currentThread() == app->thread();
}

}

int AppBusyCursor::lift()
{
    if (!onWindowThread())
        return -1;
    const QCursor* shown = QGuiApplication::overrideCursor();
    if (shown == nullptr)
        return -1;
    const Qt::CursorShape shape = shown->shape();
    if (shape != Qt::WaitCursor && shape != Qt::BusyCursor)
        return -1;
    // Override cursors form a stack; this removes the top one only.
    QGuiApplication::restoreOverrideCursor();
    return shape;
}

void AppBusyCursor::restore(int shape)
{
    if (shape >= 0 && onWindowThread())
        QGuiApplication::setOverrideCursor(QCursor(static_cast<Qt::CursorShape>(shape)));
}
