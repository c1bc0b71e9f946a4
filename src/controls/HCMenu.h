#pragma once

#include "controls/ConItem.h"

#include <QString>
#include <QVariant>

#include <memory>
#include <utility>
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

    const std::vector<std::unique_ptr<ConItem>>& Items() const { return m_items; }
    int LastMenu() const { return m_lastMenu; }
    BuiltMenu* MenuNum() const { return m_menuNum; }
    int SelectedItem() const { return m_selectedItem; }
    void setSelectedItem(int value) { m_selectedItem = value; }
    const std::vector<HCMenu*>& HArray() const { return m_hArray; }
    void setUseHelp(bool value) { m_useHelp = value; }
    void setHelpString(const QString& value) { m_helpString = value; }
    int FontSize() const { return m_fontSize; }
    void setFontSize(int value) { m_fontSize = value; }
    const QVariant& UserData() const { return m_userData; }
    void setUserData(const QVariant& value) { m_userData = value; }
    void setSpaceForMark(bool value) { m_spaceForMark = value; }
    const QString& Title() const { return m_title; }
    void setTitle(const QString& value) { m_title = value; }
    int MousePlacement() const { return m_mousePlacement; }
    void setMousePlacement(int value) { m_mousePlacement = value; }
    int UserInt() const { return m_userInt; }
    void setUserInt(int value) { m_userInt = value; }
    int UserInt2() const { return m_userInt2; }
    void setUserInt2(int value) { m_userInt2 = value; }
    const FolderItem& Userf() const { return m_userf; }
    void setUserf(const FolderItem& value) { m_userf = value; }
    double userDouble() const { return m_userDouble; }
    void setUserDouble(double value) { m_userDouble = value; }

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
    ConItem& append(std::unique_ptr<ConItem> item);
    // The menus built by the last MakeMe, handed to the item whose submenu this is.
    std::vector<HCMenu*> takeHArray() { return std::exchange(m_hArray, {}); }

private:
    std::vector<std::unique_ptr<ConItem>> m_items;
    int m_lastMenu = kRootMenuId;
    BuiltMenu* m_menuNum = nullptr;         // the toolkit menu while built, null otherwise
    int m_selectedItem = 0;
    std::vector<HCMenu*> m_hArray;
    bool m_useHelp = false;
    QString m_helpString = QStringLiteral("Help");
    int m_fontSize = 12;
    QVariant m_userData;
    bool m_spaceForMark = true;
    QString m_title;
    int m_mousePlacement = 0;
    int m_userInt = 0;
    int m_userInt2 = 0;
    FolderItem m_userf;
    double m_userDouble = 0;
    std::unique_ptr<BuiltMenu> m_built;
    // False once the menu is gone: its owner may replace or delete it while it is up.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    QAction* m_parentChoice = nullptr;
};
