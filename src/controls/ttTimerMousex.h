#pragma once

#include "platform/Timer.h"

#include <QPointer>
#include <QWidget>

// The drawn title bar's hover timer: armed while the pointer is over its shade or float button.
// Its firing does nothing; the title bar only asks whether it still runs.
class ttTimerMousex : public Timer {
    Q_OBJECT
public:
    explicit ttTimerMousex(QObject* parent = nullptr) : Timer(parent) {}

    QWidget* button() const { return m_button; }
    void setButton(QWidget* value) { m_button = value; }

private:
    QPointer<QWidget> m_button;

};
