/*
 * A QMenu whose entries can have their own mark and colour, and whose submenu parents can be
 * chosen themselves. Looks and abilities are read from properties on each QAction; mouse and key
 * events pass through chooseParent before QMenu sees them.
 */
#include "controls/BuiltMenu.h"

#include "controls/MenuItemStyle.h"
#include "desktop/MenuChooser.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleOptionMenuItem>

BuiltMenu::BuiltMenu(int menuId, QWidget* parent)
    : QMenu(parent)
    , m_menuId(menuId)
{
    setStyle(MenuItemStyle::instance());
    setToolTipsVisible(false);
}

QAction* BuiltMenu::itemAction(int number) const
{
    // An action without the number property reads as 0, so a lookup of 0 can find an unnumbered
    // one.
    for (QAction* action : actions()) {
        if (action->property(kNumber).toInt() == number)
            return action;
    }
    return nullptr;
}

void BuiltMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const
{
    QMenu::initStyleOption(option, action);
    // Recorded before the null check, so it is also reset when there is no action.
    m_styled = action;
    if (!action)
        return;
    option->menuHasCheckableItems = m_spaceForMark;
    if (!m_spaceForMark) {
        option->checkType = QStyleOptionMenuItem::NotCheckable;
        option->checked = false;
    } else if (!action->property(MenuItemLook::kMark).toString().isEmpty()) {
        // Room for the mark; the style draws the mark's own character there.
        option->checkType = QStyleOptionMenuItem::NonExclusive;
        option->checked = false;
    }
    const QColor color = action->property(MenuItemLook::kColor).value<QColor>();
    // Disabled entries keep the palette's colours and so still look disabled.
    if (color.isValid() && action->isEnabled()) {
        for (const QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
            option->palette.setColor(QPalette::Active, role, color);
        option->palette.setColor(QPalette::Inactive, QPalette::Text, color);
    }
}

// Returns true only when the choice was handled here; the caller must then not pass the event on.
// The callback runs before the menus are hidden.
bool BuiltMenu::chooseParent(QAction* action)
{
    if (!action || !action->menu() || !action->isEnabled() || !action->property(kParentSelectable).toBool())
        return false;
    if (onParentChosen)
        onParentChosen(action);
    hide();
    // Hiding this menu alone could leave the root menu open when the parent sits in a submenu.
    if (m_root && m_root != this)
        m_root->hide();
    return true;
}

void BuiltMenu::mouseReleaseEvent(QMouseEvent* event)
{
    // QMenu doesn't trigger an entry that has a submenu, so the release is caught first.
    if (chooseParent(actionAt(event->position().toPoint())))
        return;
    QMenu::mouseReleaseEvent(event);
}

void BuiltMenu::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && chooseParent(activeAction()))
        return;
    QMenu::keyPressEvent(event);
}
