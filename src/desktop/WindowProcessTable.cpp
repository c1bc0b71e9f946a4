/*
 * Answers visibility and activation requests for our own process through its top-level windows.
 * Requests for another process, or made without a window system, go to the base class.
 */
#include "desktop/WindowProcessTable.h"

#include "desktop/WindowLevels.h"

#include <QGuiApplication>
#include <QWindow>

namespace {

bool hasWindowSystem()
{
    // A plain QCoreApplication, or none at all, fails the cast; the window calls need a
    // QGuiApplication.
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

// Hidden when every window shown is minimised.
bool ownWindowsHidden()
{
    // Stays false when no window is shown, so a program without windows does not count as hidden.
    bool shown = false;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible())
            continue;
        if (!(window->windowStates() & Qt::WindowMinimized))
            return false;
        shown = true;
    }
    return shown;
}

}

bool WindowProcessTable::isVisible(qint64 pid, bool& visible) const
{
    if (pid != currentPid() || !hasWindowSystem())
        return LinuxProcessTable::isVisible(pid, visible);
    visible = !ownWindowsHidden();
    return true;
}

bool WindowProcessTable::setVisible(qint64 pid, bool visible)
{
    if (pid != currentPid() || !hasWindowSystem())
        return LinuxProcessTable::setVisible(pid, visible);
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        // A minimised window is still visible to Qt, so showing again reaches it, while closed
        // windows stay closed.
        if (!window->isVisible())
            continue;
        // Only the minimised bit changes, so a maximised window comes back maximised.
        if (visible)
            window->setWindowStates(window->windowStates() & ~Qt::WindowMinimized);
        else
            window->setWindowStates(window->windowStates() | Qt::WindowMinimized);
    }
    return true;
}

bool WindowProcessTable::bringToFront(qint64 pid)
{
    if (pid != currentPid() || !hasWindowSystem())
        return LinuxProcessTable::bringToFront(pid);
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (!window->isVisible())
            continue;
        window->raise();
        window->requestActivate();
    }
    // Raised in the order they were made: the layered windows go back above them in their
    // levels' order, the windows floating over a presentation over it.
    WindowLevels::current().raise(nullptr);
    return true;
}
