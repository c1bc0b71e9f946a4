#include "desktop/AlertPresenter.h"

#include <QApplication>
#include <QDebug>
#include <QWidget>

namespace {

// A process without windows (a job run alone) writes its alerts to the console and answers
// none of them; the program installs its alert windows at start.
class ConsoleAlertPresenter : public AlertPresenter {
public:
    void inform(const QString& message) override { qWarning().noquote() << message; }
    int ask(AlertRequest& request) override
    {
        qWarning().noquote() << (request.kind == AlertRequest::Kind::LongText ? request.title : request.message);
        return AlertPresenter::ask(request);
    }
};

}

int AlertPresenter::ask(AlertRequest& request)
{
    Q_UNUSED(request);
    return 0;
}

QWidget* AlertPresenter::focusWindow()
{
    return nullptr;
}

void AlertPresenter::restoreFocus(QWidget* window)
{
    Q_UNUSED(window);
}

AlertPresenter& AlertPresenter::standard()
{
    static ConsoleAlertPresenter console;
    return console;
}

int RecordingAlertPresenter::ask(AlertRequest& request)
{
    alerts << request;
    if (whileShown)
        whileShown(request);
    return answers.isEmpty() ? 1 : answers.takeFirst();
}

QWidget* RecordingAlertPresenter::focusWindow()
{
    return QApplication::activeWindow();
}

void RecordingAlertPresenter::restoreFocus(QWidget* window)
{
    if (!window || QApplication::activeWindow() == window)
        return;
    window->raise();
    window->activateWindow();
}
