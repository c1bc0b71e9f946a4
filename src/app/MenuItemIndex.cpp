#include "app/MenuItemIndex.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

void add(const QList<QAction*>& actions, QHash<QString, QAction*>& into)
{
    for (QAction* action : actions) {
        // The first of two equal names wins, as in the bar's own search.
        const QString name = action->objectName();
        if (!into.contains(name))
            into.insert(name, action);
        if (const QMenu* menu = action->menu())
            add(menu->actions(), into);
    }
}

}

MenuItemIndex::MenuItemIndex(const QMenuBar* bar)
{
    if (bar)
        add(bar->actions(), m_items);
}
