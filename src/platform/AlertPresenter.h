#pragma once

#include <QList>
#include <QStringList>

// Shows a message with an "OK" button and waits until it is closed. Tests install a fake that
// records the messages instead of showing them.
class AlertPresenter {
public:
    virtual ~AlertPresenter();
    virtual void inform(const QString& message) = 0;
    // The same with a check box below the message; answers whether it was ticked.
    virtual bool informWithCheckBox(const QString& message, const QString& checkBox) = 0;
    // The message with one button per caption, first caption first; answers the number of the
    // button pressed, from 1.
    virtual int ask(const QString& message, const QStringList& buttons) = 0;

    static AlertPresenter& current();
    static void install(AlertPresenter* presenter);   // nullptr: the real one
};

class RecordingAlertPresenter : public AlertPresenter {
public:
    RecordingAlertPresenter();
    ~RecordingAlertPresenter() override;
    void inform(const QString& message) override { messages << message; }
    bool informWithCheckBox(const QString& message, const QString& checkBox) override
    {
        messages << message;
        checkBoxes << checkBox;
        return tickCheckBox;
    }
    int ask(const QString& message, const QStringList& buttons) override
    {
        messages << message;
        questions << buttons;
        return answer;
    }
    QStringList messages;
    QStringList checkBoxes;
    QList<QStringList> questions;
    bool tickCheckBox = false;       // the answer of every check box
    int answer = 1;                  // the button every question is answered with
};
