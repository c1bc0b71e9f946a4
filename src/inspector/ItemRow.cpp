#include "inspector/ItemRow.h"

#include "inspector/ItemRowViews.h"
#include "inspector/list.h"

#include <QWidget>

namespace ItemRow {

namespace {

template <class View>
View* viewOf(QWidget* control)
{
    return dynamic_cast<View*>(control);
}

void enable(QWidget* control, bool on)
{
    if (control)
        control->setEnabled(on);
}

void showOpener(QWidget* control, const Shown& shown)
{
    auto* opener = viewOf<OpenerButton>(control);
    if (!opener)
        return;
    if (shown.group)
        opener->showArr(shown.groupItems);
    else
        opener->show(shown.item);
}

}

void fill(list& window, const Shown& shown)
{
    const bool something = shown.group || !shown.item.isNil();
    if (auto* icon = viewOf<IconWell>(window.ico))
        icon->setficon(shown.item, shown.group);
    if (auto* label = viewOf<LabelSwatch>(window.Labeli))
        label->setflabel(shown.item, shown.group);
    if (auto* name = viewOf<NameField>(window.rena)) {
        if (shown.group)
            name->mshowgroup(int(shown.groupItems.size()), shown.selectionError);
        else
            name->mshowrena(shown.item, shown.selectionError);
    }
    enable(window.icoB, something);
    enable(window.icoFam, !shown.group && something);
    showOpener(window.TembryLSopS, shown);
    showOpener(window.LSopener, shown);
    enable(window.XXpath, !shown.group && something);
    enable(window.XXdragger, something);
}

}
