// The application's own events: a quit that only zooms out, activation, and exceptions that
// reached the event loop.
#include "app/App.h"

#include "app/Vers.h"
#include "foundation/Exc.h"
#include "foundation/globalrunning.h"
#include "desktop/AlertPresenter.h"
#include "settings/Masse.h"
#include "settings/StringKonstanten.h"
#include "windows/WindowModul.h"
#include "windows/ttWindow.h"

bool App::event(QEvent* event)
{
    try {
        // A quit that is not final stops at the main window's close check: it zooms out and
        // the program goes on. During start-up no main window exists yet to refuse.
        if (event->type() == QEvent::Quit && !EFinalQuit && !vnull &&
            StringKonstanten::Estartupfertig) {
            WindowShell::current().Mzoomout();
            event->ignore();
            return true;
        }
        return QApplication::event(event);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.event"));
        return false;
    }
}

void App::applicationStateChanged(Qt::ApplicationState state)
{
    const bool wasActive = m_state == Qt::ApplicationActive;
    m_state = state;
    if (state == Qt::ApplicationActive && !wasActive)
        Activate();
    else if (state != Qt::ApplicationActive && wasActive)
        Deactivate();
}

void App::Activate()
{
    globalrunning::ccc(QStringLiteral(">>>>>>>>>>>activate app"));
}

void App::Deactivate()
{
    try {
        if (!StringKonstanten::Estartupfertig)
            return;
        class ttWindow* tip = ttWindow();
        tip->move(-5000, tip->y());
        WindowModul::MWfocus(tip, true);
        WindowModul::MWClearFocus(nullptr);
        Masse::Efront = false;
        if (WindowShell::current().mainWindowVisible())
            InspectorShell::current().redrawFrontStateButton();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.Deactivate"));
    }
}

bool App::UnhandledException(std::exception_ptr error)
{
    try {
        // Always logged: an exception that got this far is a fault someone has to find.
        Exc::MR(error, QStringLiteral("UnhandledException"));
        if (Vers(1).PrereleaseVersionLevel == QLatin1String("1"))
            AlertPresenter::current().inform(QStringLiteral("Error im Event 'UnhandledException' "));
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.UnhandledException"));
    }
    return true;
}

bool App::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        UnhandledException(std::current_exception());
        return false;
    }
}
