/*
 * Asks the window system only under a QGuiApplication; otherwise modifiers come from AppKeyTracker
 * and no modal window is reported.
 */
#include "desktop/GuiKeyTracker.h"

#include <QGuiApplication>

Qt::KeyboardModifiers GuiKeyTracker::modifiers() const
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return QGuiApplication::queryKeyboardModifiers();
    return AppKeyTracker::modifiers();
}

bool GuiKeyTracker::modalWindowShown() const
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) && QGuiApplication::modalWindow() != nullptr;
}
