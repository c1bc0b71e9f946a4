#pragma once

#include "controls/HCMenu.h"

#include <QString>

#include <memory>

// The menu of pattern variables offered while a pick-list entry or a rename rule is typed; which
// variables depends on the field the list belongs to. Make one for each click.
class iptcvariableMenu {
public:
    // Shows the menu at the screen point and answers the chosen entry's text; "" when the menu
    // was dismissed or nothing could be chosen. addExtras appends "New submenu" and "Return".
    QString Mpopup(bool addExtras, int fieldId, int x, int y, bool disableAll);

private:
    void block1();   // the date-time variables of the date fields
    void block3();   // every variable, in three groups under headers

    std::unique_ptr<HCMenu> m_menu;
};
