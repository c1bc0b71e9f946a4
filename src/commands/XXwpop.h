#pragma once

#include "inspector/XXWurst.h"

// The menu button at the right end of the main window's header bar: a press pops up the main
// header menu at the button's top right corner and hands the result on through menuresult.
class XXwpop : public XXWurst {
    Q_OBJECT
public:
    explicit XXwpop(QWidget* parent = nullptr);
    ~XXwpop() override;

    // Pops up the main menu and raises menuresult with the menu holding the choice (also
    // nullptr); shows nothing while no one listens to menuresult.
    void Showmainmenu();

protected:
    // Raises mousedown, then shows the menu; no drag or mouse-up follows.
    bool MouseDown(int X, int Y) override;
};
