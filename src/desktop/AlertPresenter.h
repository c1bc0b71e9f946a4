#pragma once

#include "platform/Installable.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// One alert as the program asks it: a message (or a title and a long text) with up to three
// buttons. Caption 1 belongs to the default button, caption 2 to the cancel button; an empty
// caption 1 keeps "OK", an empty caption 2 or 3 hides that button.
struct AlertRequest {
    enum class Kind {
        Message,              // a message with up to three buttons
        MessageWithCheckBox,  // the same with "Don't show this message again"
        LongText,             // a title line and a long, editable text
    };
    Kind kind = Kind::Message;
    QString message;          // the message, or the long text
    QString title;            // LongText only
    QString captions[3];
    bool checkBox = false;    // MessageWithCheckBox: starts clear, holds the state at the press
};

// Shows alerts and waits until they are answered. The alert windows install themselves at
// start; a process without them (a job run alone) writes each alert to the console and answers
// 0. Tests install a fake that answers.
class AlertPresenter : public Installable<AlertPresenter> {
public:
    virtual ~AlertPresenter() = default;
    virtual void inform(const QString& message) = 0;
    // Runs the alert modally: 1, 2 or 3 for the button pressed, 0 when it could not be shown.
    virtual int ask(AlertRequest& request);
    // The program window that has the user focus, and giving it back after an alert; none
    // without windows.
    virtual QWidget* focusWindow();
    virtual void restoreFocus(QWidget* window);

    static AlertPresenter& standard();
};

// Records messages and alerts and answers each alert with the next scripted button (1 when
// none is left); whileShown runs while the alert is up. The focus is the application's active
// window, given back as the program's alerts give it back.
class RecordingAlertPresenter : public AlertPresenter {
public:
    RecordingAlertPresenter() { install(this); }
    void inform(const QString& message) override { messages << message; }
    int ask(AlertRequest& request) override;
    QWidget* focusWindow() override;
    void restoreFocus(QWidget* window) override;

    QStringList messages;
    QList<AlertRequest> alerts;       // as asked, before whileShown changed anything
    QList<int> answers;
    std::function<void(AlertRequest&)> whileShown;
};
