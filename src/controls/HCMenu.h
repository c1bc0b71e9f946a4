#pragma once

#include "controls/ConItem.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

class BuiltMenu;
class QAction;
class QWidget;

// A pop-up, contextual or hierarchical menu kept as plain objects. Open builds the toolkit
// menus, shows them through the current MenuChooser, maps the choice back to (menu, item)
// and disposes of them again, so a menu can be opened any number of times.
class HCMenu {
public:
    HCMenu();
    explicit HCMenu(const QString& title);
    ~HCMenu();
    HCMenu(const HCMenu&) = delete;
    HCMenu& operator=(const HCMenu&) = delete;

    static constexpr int kRootMenuId = 1000;

    std::vector<std::unique_ptr<ConItem>> Items;
    int LastMenu = kRootMenuId;
    BuiltMenu* MenuNum = nullptr;         // the toolkit menu while built, null otherwise
    int SelectedItem = 0;
    std::vector<HCMenu*> HArray;
    bool UseHelp = false;
    QString HelpString = QStringLiteral("Help");
    int FontSize = 12;
    QVariant UserData;
    bool SpaceForMark = true;
    int DefaultItem = -1;
    QString Title;
    int MousePlacement = 0;
    int UserInt = 0;
    int UserInt2 = 0;
    FolderItem Userf;
    double userDouble = 0;

    // Shows the menu at a screen point; answers the menu (this one or a submenu) holding the
    // chosen enabled item, whose SelectedItem is the item's index, or null.
    HCMenu* Open(int x, int y);
    HCMenu* Open(int x, int y, QWidget* window);

    void BuildHierOrder(int& id);
    void MakeMe();
    void Cleanup(int last);
    void OffsetToVisible(HCMenu& menu);
    HCMenu* ShowMenu(int x, int y);

    void MakeFontMenu(bool inOwnFont);
    void MakeStyleMenu(bool styled);
    void SetAllEnabled(bool flag);
    void AddItem(const QString& text);
    void InsertItem(const QString& text, int index);
    int len() const;
    ConItem& x();
    void EnableAllitems(bool flag);
    void DisableItems(int first, int limit);

private:
    std::unique_ptr<BuiltMenu> m_built;
    // False once the menu is gone: its owner may replace or delete it while it is up.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QAction* m_parentChoice = nullptr;
};
