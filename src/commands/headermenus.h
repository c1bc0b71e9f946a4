#pragma once

#include "controls/HCMenu.h"

#include <memory>

// The pop-up menus of the main window's header bars, built anew for every showing from the
// settings of that moment. The caller carries out the choice; building changes nothing.
class headermenus {
public:
    // Tags the main window's handler knows the enabler entries by.
    static constexpr int kEnablerTag = 200000;

    std::unique_ptr<HCMenu> menu;      // the menu last built
    HCMenu* smenu1 = nullptr;          // the interval submenu of the main menu, held by its entry

    // Builds the main menu with its two submenus and pops it up with its top left corner at
    // the screen point (x, y); the (sub)menu holding the chosen entry, or nullptr.
    HCMenu* showmainmenu(int x, int y);
    // The main menu as showmainmenu builds it, into menu.
    void buildmainmenu();
    // The applications whose selection is followed: the file manager, then every enabler.
    std::unique_ptr<HCMenu> Appmenu();

    // The automatic selection's periods offered, in milliseconds ("0.2 sec" is 250).
    static constexpr int kPeriods[] = {250, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000};
};
