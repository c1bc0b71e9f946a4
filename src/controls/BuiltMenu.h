#pragma once

#include <QMenu>

#include <functional>

// The toolkit menu of one HCMenu while it is shown: knows its menu id, hands each item's
// look (mark, indent, colour) to the style, and lets a selectable submenu parent be chosen.
class BuiltMenu : public QMenu {
    Q_OBJECT
public:
    explicit BuiltMenu(int menuId, QWidget* parent = nullptr);

    int menuId() const { return m_menuId; }
    void setSpaceForMark(bool on) { m_spaceForMark = on; }
    bool spaceForMark() const { return m_spaceForMark; }

    // The item with the given 1-based number, the way the items were added; null when none.
    QAction* itemAction(int number) const;

    // The action whose look the style is asked about right now.
    const QAction* styledAction() const { return m_styled; }

    // Set on every menu of one showing: a chosen submenu parent that may itself be chosen.
    std::function<void(QAction*)> onParentChosen;
    BuiltMenu* root() const { return m_root; }
    void setRoot(BuiltMenu* value) { m_root = value; }

    static constexpr char kNumber[] = "menuItemNumber";
    static constexpr char kMenuId[] = "menuItemMenuId";
    static constexpr char kParentSelectable[] = "menuItemParentSelectable";

protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool chooseParent(QAction* action);

    BuiltMenu* m_root = nullptr;
    int m_menuId;
    bool m_spaceForMark = true;
    mutable const QAction* m_styled = nullptr;
};
