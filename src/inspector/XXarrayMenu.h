#pragma once

#include "controls/HCMenu.h"
#include "controls/TembryButton.h"

#include <memory>

// The item-set button: its pop-up menu lists the items of the current set with their icons,
// the current one checked; choosing one makes it current and shows it at once.
class XXarrayMenu : public TembryButton {
    Q_OBJECT
public:
    explicit XXarrayMenu(QWidget* parent = nullptr);
    ~XXarrayMenu() override;

    // The menu last built; replaced on every press.
    HCMenu* menu() const { return m_menu.get(); }

    // The press: builds the menu, opens it over the button's top left corner and acts on the
    // choice, unless the set changed while the menu was open. A press while the menu is open
    // does nothing. Answers false.
    bool mousedown(int x, int y);

    // The menu of the current set: one entry per item that still exists, UserData its index
    // in the set; null when there is no set.
    static std::unique_ptr<HCMenu> itemSetMenu();

private:
    std::unique_ptr<HCMenu> m_menu;
};
