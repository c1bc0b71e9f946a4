#pragma once

#include "controls/HCMenu.h"

#include <functional>
#include <memory>

// What the main window reads and sets of the overflow button at its row's right end
// (morebutts): the window it belongs to, its picture, the menu event it raises on every press
// and the submenus of the overflow menu. The command buttons implement it beside their class;
// the window finds it on the control it made, so a control without it shows no menu.
class OverflowButton {
public:
    virtual ~OverflowButton() = default;

    // The window the button belongs to, 1 the main window.
    int win() const { return m_win; }
    void setWin(int window) { m_win = window; }
    // Raised on every press; the window builds and runs the overflow menu. A hook the window
    // sets.
    std::function<void()> NshowMenu;

    // Draws the normal picture; nothing while the button is hidden.
    virtual void Mbuttnormal() {}
    // The items of the set (UserData the index, UserInt the "Choose item" tag); null for none.
    virtual std::unique_ptr<HCMenu> mgetitemmenu() { return nullptr; }
    // The lossless JPEG commands, enabled only when enabled is true.
    virtual std::unique_ptr<HCMenu> mgetjpegmenu(bool enabled)
    {
        (void)enabled;
        return nullptr;
    }
    // One entry per shell script, UserInt 123 and Userf the script.
    virtual std::unique_ptr<HCMenu> mgetshellmenu() { return nullptr; }

private:
    int m_win = 0;
};
