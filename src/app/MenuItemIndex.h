#pragma once

#include <QHash>
#include <QString>

class QAction;
class QMenuBar;

// The items of a menu bar by name, each name giving the item the bar's search finds first (menu
// order, submenus in place): for a run of lookups during which no item is added, removed or
// renamed. One walk over the bar instead of one per lookup.
class MenuItemIndex {
public:
    explicit MenuItemIndex(const QMenuBar* bar);

    // Null when the bar has no item of that name.
    QAction* item(const QString& name) const { return m_items.value(name); }

private:
    QHash<QString, QAction*> m_items;
};
