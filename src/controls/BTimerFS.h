#pragma once

#include "controls/HCMenu.h"
#include "platform/Timer.h"

#include <QPointer>
#include <QWidget>

#include <memory>

// The delayed pop-up of a script command button: 400 ms after the press it opens the script
// names just below the button and runs the one chosen.
class BTimerFS : public Timer {
    Q_OBJECT
public:
    explicit BTimerFS(QObject* parent = nullptr) : Timer(parent) {}

    static constexpr int kDelay = 400;

    // The button's press: a started timer with the menu's corner one pixel right of the
    // button's left edge and one below its bottom, in screen coordinates.
    static std::unique_ptr<BTimerFS> startFor(QWidget* button);

    int x() const { return m_x; }
    int y() const { return m_y; }
    HCMenu* menu() const { return m_menu.get(); }
    void setMenu(std::unique_ptr<HCMenu> value) { m_menu = std::move(value); }

protected:
    void action() override;

private:
    QPointer<QWidget> m_bmenu;
    int m_x = 0;
    int m_y = 0;
    std::unique_ptr<HCMenu> m_menu;
};
