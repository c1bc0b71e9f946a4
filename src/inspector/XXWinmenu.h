#pragma once

#include "controls/HCMenu.h"
#include "controls/TembryButton.h"

#include <memory>

// A menu button of the main window's bottom row: id 1 the window menu (areas in windows of
// their own, the History and Path windows, the field information, the presentation, all
// windows forward, window positions reset), id 0 the web menu.
class XXWinmenu : public TembryButton {
    Q_OBJECT
public:
    explicit XXWinmenu(QWidget* parent = nullptr);
    ~XXWinmenu() override;

    // The menu last built; replaced on every press.
    HCMenu* menu() const { return m_menu.get(); }
    int id() const { return m_id; }
    void setId(int id) { m_id = id; }

    // The press: the window menu unless id is 0, then the web menu. Answers false.
    bool mousedown(int x, int y);
    bool md1(int x, int y);
    bool md0(int x, int y);

    // The entries of each menu, in order; the presentation entry follows whether one runs.
    static QStringList windowMenuTexts();
    static QStringList webMenuTexts();

private:
    std::unique_ptr<HCMenu> m_menu;
    int m_id = 0;
    // The screen that showed the main window at the press.
    int m_myscreen = 0;

    // Builds the menu of texts, opens it at the button's top left corner (upward when the
    // screen's free height is below limit) and answers the chosen text.
    QString runMenu(const QStringList& texts, int limit);
};
