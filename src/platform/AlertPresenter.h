#pragma once

#include <QStringList>

// Shows a message with an "OK" button and waits until it is closed. Tests install a fake that
// records the messages instead of showing them.
class AlertPresenter {
public:
    virtual ~AlertPresenter();
    virtual void inform(const QString& message) = 0;
    // The same with a check box below the message; answers whether it was ticked.
    virtual bool informWithCheckBox(const QString& message, const QString& checkBox) = 0;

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
    QStringList messages;
    QStringList checkBoxes;
    bool tickCheckBox = false;       // the answer of every check box
};
