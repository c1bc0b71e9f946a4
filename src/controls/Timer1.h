#pragma once

#include "platform/Timer.h"

#include <QPointer>

class T2;

// The drag tooltip's own timer: its action closes the window that holds it.
class Timer1 : public Timer {
    Q_OBJECT
public:
    explicit Timer1(class T2* owner);
    ~Timer1() override;

    void setIndex(int value) { m_index = value; }

protected:
    void action() override;

private:
    int m_index = -1;                  // place in a control array; the window has none
    QPointer<class T2> m_ownerWindow;
};
