/*
 * Runs an empty dialog off screen after each showing of the program, blocking in exec() until a
 * single-shot timer closes it.
 */
#include "windows/HideShowBugWindow.h"

#include "foundation/HideShowModul.h"

HideShowBugWindow* HideShowBugWindow::instance()
{
    if (s_instance.isNull())
        s_instance = new HideShowBugWindow();
    return s_instance.data();
}

HideShowBugWindow::HideShowBugWindow()
{
    setWindowTitle(QStringLiteral("Namenlos"));
    setAttribute(Qt::WA_DeleteOnClose);
    hideshowBugtimer.setSingleShot(true);
    // Read once per instance: a changed periodMs counts from the next window on.
    hideshowBugtimer.setInterval(periodMs);
    connect(&hideshowBugtimer, &QTimer::timeout, this, &QDialog::close);
}

void HideShowBugWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Started on showing, so the period does not run before the window is up.
    hideshowBugtimer.start();
}

void HideShowBugWindow::install()
{
    HideShowModul::afterShowing = [] {
        HideShowBugWindow* window = instance();
        window->move(0, -1000);   // above every screen
        window->exec();
    };
}
