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

    QPointer<QWidget> Bmenu;
    int x = 0;
    int y = 0;
    std::unique_ptr<HCMenu> menu;

protected:
    void action() override;
};
