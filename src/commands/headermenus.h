#pragma once

#include "controls/HCMenu.h"

#include <QString>

#include <memory>

class QWidget;

// The pop-up menus of the main window's header bars and of its area bars, built anew for every
// showing from the settings of that moment. The main menu's caller carries out the choice; the
// area menus apply theirs and answer what is left to the bar.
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

    // The preview area's options at the screen point (x, y), built from the settings and from the
    // caller's view (text bar, hex toolbar, hex values, zoom preset); applies what it can itself
    // and answers what the caller must do: "", "update", "Text Toolbar", "Toolbar", "Values",
    // "Fit / Original Size" or "Fit / Printsize". window is not used.
    QString showpreviewmenu(QWidget* window, int x, int y, bool textBar, bool hexToolbar, bool hexValues,
                            int zoomPreset);
    void buildpreviewmenu(bool textBar, bool hexToolbar, bool hexValues, int zoomPreset);
    // The comment and properties areas' menus; both answer "".
    QString showcommentmenu(int x, int y);
    QString showpropertiesmenu(int x, int y);
    // The info area's bar opens the info list's own menu instead; this shows nothing.
    void showinfomenu(int x, int y);

    // Submenus of the preview menu; each entry carries its value (UserInt) and the setting it
    // sets (UserInt2: one of the tags below).
    std::unique_ptr<HCMenu> MloadSub(int kind, int current);
    std::unique_ptr<HCMenu> Previewsizemenu(int zoomPreset);
    std::unique_ptr<HCMenu> MloadPsize(int current);
    std::unique_ptr<HCMenu> MloadMinimunImagesize(int current);

    static constexpr int kPreviewSizeTag = 55;
    static constexpr int kOriginalSizeTag = 56;
    static constexpr int kTextLengthTag = 100;
    static constexpr int kAsciiLengthTag = 101;
    static constexpr int kHexLengthTag = 102;

    // The automatic selection's periods offered, in milliseconds ("0.2 sec" is 250).
    static constexpr int kPeriods[] = {250, 500, 1000, 1500, 2000, 2500, 3000, 3500, 4000, 4500, 5000};
};

// Hands the area header bars their menus (preview, comment, properties).
void installAreaHeaderMenus();
