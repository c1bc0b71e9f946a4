/*
 * Draws menu items with an indent and a mark of their own, leaving everything else to the proxied
 * style. The action being drawn is not taken from the style option but asked of the BuiltMenu, so
 * that menu must name the right action while an item is measured or painted. sizeFromContents
 * widens the item by the same indent that drawControl later shifts it by.
 */
#include "controls/MenuItemStyle.h"

#include "controls/BuiltMenu.h"
#include "desktop/MenuChooser.h"

#include <QAction>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOptionMenuItem>

namespace {

const QAction* styledActionOf(const QWidget* widget)
{
    // Null for any other widget, which sends drawControl down the ordinary path and makes the
    // indent 0.
    const auto* menu = qobject_cast<const BuiltMenu*>(widget);
    return menu ? menu->styledAction() : nullptr;
}

int indentOf(const QAction* action)
{
    // A missing or negative level counts as 0; level 2 gives 24 pixels.
    return action ? qMax(0, action->property(MenuItemLook::kIndent).toInt()) * MenuItemStyle::kIndentWidth : 0;
}

}

MenuItemStyle::MenuItemStyle()
{
    // The application owns the style, so it must exist before the first call of instance.
    setParent(qApp);
}

MenuItemStyle* MenuItemStyle::instance()
{
    // Turns null when the style is destroyed, so no dangling pointer is handed out.
    static QPointer<MenuItemStyle> style;
    if (!style)
        style = new MenuItemStyle;
    return style;
}

void MenuItemStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                const QWidget* widget) const
{
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    const QAction* action = styledActionOf(widget);
    if (element != CE_MenuItem || !item || !action || item->menuItemType == QStyleOptionMenuItem::Separator) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QStyleOptionMenuItem shifted(*item);
    const int indent = indentOf(action);
    if (indent > 0) {
        // The highlight keeps the full width; only the mark, icon and text move right.
        QStyleOptionMenuItem background(*item);
        background.text.clear();
        background.icon = QIcon();
        background.checkType = QStyleOptionMenuItem::NotCheckable;
        QProxyStyle::drawControl(element, &background, painter, widget);
        // Only the left edge moves; the right edge stays in line with the other items.
        shifted.rect.adjust(indent, 0, 0, 0);
    }
    QProxyStyle::drawControl(element, &shifted, painter, widget);
    const QString mark = action->property(MenuItemLook::kMark).toString();
    if (!mark.isEmpty() && item->menuHasCheckableItems) {
        // The column is at least as wide as the item is high: an icon width of 16 and a height of
        // 22 give 22.
        const int column = qMax(item->maxIconWidth, shifted.rect.height());
        const QRect markRect(shifted.rect.left(), shifted.rect.top(), column, shifted.rect.height());
        // Font and pen are put back, so the items painted next are not affected.
        painter->save();
        painter->setFont(item->font);
        painter->setPen(item->palette.color((item->state & State_Selected) ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(markRect, Qt::AlignCenter, mark);
        painter->restore();
    }
}

QSize MenuItemStyle::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                      const QWidget* widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_MenuItem)
        result.rwidth() += indentOf(styledActionOf(widget));
    return result;
}
