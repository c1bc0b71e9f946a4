#pragma once

#include "platform/Timer.h"

#include <memory>

class CommandButton;
class HCMenu;

// The press-and-hold timer of the back and forward command buttons: started by every press,
// it opens the history menu under the button when the button is still held after half a
// second, and marks the button so its release runs no command.
class ButtonTimer : public Timer {
    Q_OBJECT
public:
    static constexpr int kHoldPeriod = 500;

    explicit ButtonTimer(QObject* parent = nullptr);
    ~ButtonTimer() override;

    // The held button, marked when its menu opens, and the global point of the menu: under
    // the button's lower left.
    void hold(CommandButton* button, int x, int y)
    {
        m_Bmenu = button;
        m_x = x;
        m_y = y;
    }

    // The history menu: "Show History Window", "Delete History", a separator, then each
    // entry still on disk, newest first, UserData its index in the history.
    static std::unique_ptr<HCMenu> historyMenu();

protected:
    void action() override;

private:
    CommandButton* m_Bmenu = nullptr;
    int m_x = 0;
    int m_y = 0;
};
