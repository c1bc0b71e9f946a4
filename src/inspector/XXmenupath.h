#pragma once

#include "controls/HCMenu.h"
#include "controls/TembryButton.h"
#include "items/FolderItem.h"

#include <QList>

#include <memory>

// The path button of the main window's top area: its menu lists the current item and the
// folders above it, then the computer, a hint and "Copy Unix Path". Choosing a level shows it
// in the inspector; with Command it opens, with Shift it is revealed in the file manager.
class XXmenupath : public TembryButton {
    Q_OBJECT
public:
    explicit XXmenupath(QWidget* parent = nullptr);
    ~XXmenupath() override;

    static constexpr int kComputerRow = 999;

    // The press: builds the menu, opens it below the button and acts on the choice. A press
    // while the menu is open does nothing. Answers false.
    bool mousedown(int x, int y);

    // Position 0 empty, then the topmost ancestor down to current at the last position.
    static QList<FolderItem> pathList(const FolderItem& current);
    // The menu of that list: a row per position from the last down to 1 whose item exists.
    static std::unique_ptr<HCMenu> pathMenu(const QList<FolderItem>& levels);

protected:
    void open() override;

private:
    // The menu last built; replaced on every press.
    std::unique_ptr<HCMenu> m_menu;
};
