#pragma once

#include "platform/Timer.h"

#include <QPointer>

class TexteditClass;

// Runs an undo one pass of the event loop later, so the menu choice is over first.
class TextEditUndoTimer : public Timer {
    Q_OBJECT
public:
    explicit TextEditUndoTimer(QObject* parent = nullptr) : Timer(parent) {}

protected:
    void action() override;

public:
    void setEditf(TexteditClass* value) { m_editf = value; }

private:
    QPointer<TexteditClass> m_editf;

};
