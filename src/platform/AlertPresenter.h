#pragma once

#include <QStringList>

// Shows a message with an "OK" button and waits until it is closed. Tests install a fake that
// records the messages instead of showing them.
class AlertPresenter {
public:
    virtual ~AlertPresenter();
    virtual void inform(const QString& message) = 0;

    static AlertPresenter& current();
    static void install(AlertPresenter* presenter);   // nullptr: the real one
};

class RecordingAlertPresenter : public AlertPresenter {
public:
    RecordingAlertPresenter();
    ~RecordingAlertPresenter() override;
    void inform(const QString& message) override { messages << message; }
    QStringList messages;
};
