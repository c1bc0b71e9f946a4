/*
 * Keeps a catalog-info view filled with the shown item. Each item change runs a handler that first
 * checks whether the view's place is the one in use, then calls the same refresh that can be
 * called directly.
 */
#include "inspector/CatInfoBinding.h"

#include "foundation/Exc.h"
#include "infolist/catinfoListbox.h"
#include "inspector/AreaLayout.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "settings/Masse.h"

#include <exception>

void refreshCatInfo(XZelmoArray& set, catinfoListbox& view)
{
    try {
        // In a group display, or with another list type chosen, the view keeps its old content.
        if (Masse::EinfolistboxType != 1 || set.Realgroupinfo())
            return;
        view.Mcatinfofill(set.model().shownItem());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("Cati refresh"));
    }
}

void bindCatInfo(XZelmoArray& set, catinfoListbox& view, InfoListPlace place)
{
    XZelmoArray* items = &set;
    catinfoListbox* shown = &view;
    // The view is the connection's context object, so Qt drops the handler when either the view or
    // the model is destroyed.
    QObject::connect(&set.model(), &ItemSet::itemChanged, shown, [items, shown, place] {
        const bool inOwnWindow = AreaLayoutModel::current().ezu3() == AreaLayout::kOwnWindow;
        // The place is tested at each change, so a docked view and one in its own window can both
        // stay bound while only the matching one is filled.
        if (inOwnWindow == (place == InfoListPlace::OwnWindow))
            refreshCatInfo(*items, *shown);
    });
}

catinfoListbox* catinfoOf(QWidget* control)
{
    return qobject_cast<catinfoListbox*>(control);
}
