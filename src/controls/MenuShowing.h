#pragma once

#include <QPointer>

class QObject;

// Marks a control as showing its pop-up menu for as long as this object lives. Showing a menu
// waits for the user's choice while the event loop runs, so a press can reach the control
// again, or its window can close, before the choice comes back.
class MenuShowing {
public:
    explicit MenuShowing(QObject* control);
    ~MenuShowing();
    MenuShowing(const MenuShowing&) = delete;
    MenuShowing& operator=(const MenuShowing&) = delete;

    // True while control shows a menu: a press then opens no second one.
    static bool active(const QObject* control);
    // False once the control is gone: nothing of it may be used after the wait.
    bool controlAlive() const { return !m_control.isNull(); }

private:
    QPointer<QObject> m_control;
};
