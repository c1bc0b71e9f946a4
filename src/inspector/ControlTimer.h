#pragma once

#include "platform/Timer.h"

#include <QPointer>
#include <QWidget>

// A timer control of a window: it knows the window that owns it and its index in a control
// array (-1 for none); the window's action for it is onAction.
class ControlTimer : public Timer {
    Q_OBJECT
public:
    ControlTimer(QWidget* owner, int index);
    ~ControlTimer() override;

    QWidget* ownerWindow() const { return m_ownerWindow; }
    int index() const { return m_index; }

private:
    QPointer<QWidget> m_ownerWindow;
    const int m_index;
};
