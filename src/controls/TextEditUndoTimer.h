#pragma once

#include "platform/Timer.h"

#include <QPointer>

class TexteditClass;

// Runs an undo one pass of the event loop later, so the menu choice is over first.
class TextEditUndoTimer : public Timer {
    Q_OBJECT
public:
    explicit TextEditUndoTimer(QObject* parent = nullptr) : Timer(parent) {}
    QPointer<TexteditClass> Editf;

protected:
    void action() override;
};
