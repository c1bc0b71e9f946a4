/*
 * Pushes the outcome of one display into the controls of the item row. The window hands them out
 * as plain widgets, and a cast finds the interface each view implements. No state is kept here
 * between calls; besides the passed state, only a global setting counts, which decides whether the
 * permission row is expanded.
 */
#include "inspector/ItemRow.h"

#include "inspector/ItemRowViews.h"
#include "inspector/list.h"
#include "settings/Masse.h"

#include <QWidget>

namespace ItemRow {

namespace {

template <class View>
View* rowView(QWidget* control)
{
    // Casts across from the widget to an interface it may also inherit; a null control gives null,
    // so callers test one result for both cases.
    return dynamic_cast<View*>(control);
}

void enableRowControl(QWidget* control, bool on)
{
    if (control)
        control->setEnabled(on);
}

void showOnOpener(QWidget* control, const Shown& shown)
{
    auto* opener = rowView<OpenerButton>(control);
    if (!opener)
        return;
    if (shown.group)
        opener->showArr(shown.groupItems);
    else
        opener->show(shown.item);
}

void showPermissionRow(class list& window, const Shown& shown, bool something)
{
    QList<FolderItem> items;
    if (shown.group)
        items = shown.groupItems;
    else if (!shown.item.isNil())
        items << shown.item;
    // Loading precedes the loop below, whose controls show what was loaded; an empty list is
    // handed over too.
    if (auto* spot = rowView<PermissionRowView>(window.usersp()))
        spot->loadPermissions(items);
    const bool expanded = Masse::ezu1XX == 1;
    QList<QWidget*> row{window.usersp(), window.PermPop()[0], window.PermPop()[1], window.PermsetEnc()};
    // Each goes in before the last entry, so PermsetEnc stays at the end.
    for (QWidget* access : window.Permi())
        row.insert(row.size() - 1, access);
    for (QWidget* control : row) {
        if (auto* view = rowView<PermissionRowView>(control))
            view->showPermissions(something, expanded);
    }
}

}

void fill(class list& window, const Shown& shown)
{
    // A group counts as something even when its item list is empty.
    const bool something = shown.group || !shown.item.isNil();
    if (auto* icon = rowView<IconWell>(window.ico()))
        icon->setficon(shown.item, shown.group);
    if (auto* label = rowView<LabelSwatch>(window.Labeli()))
        label->setflabel(shown.item, shown.group);
    if (auto* name = rowView<NameField>(window.rena())) {
        if (shown.group)
            name->mshowgroup(int(shown.groupItems.size()), shown.selectionError);
        else
            name->mshowrena(shown.item, shown.selectionError);
    }
    enableRowControl(window.icoB(), something);
    enableRowControl(window.icoFam(), !shown.group && something);
    showOnOpener(window.TembryLSopS(), shown);
    showOnOpener(window.LSopener(), shown);
    enableRowControl(window.XXpath(), !shown.group && something);
    enableRowControl(window.XXdragger(), something);
    showPermissionRow(window, shown, something);
}

}
