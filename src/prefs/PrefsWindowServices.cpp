#include "infolist/InfoListShell.h"
#include "inspector/InspectorShell.h"
#include "prefs/PrefsServices.h"

#include "controls/Listbox.h"
#include "foundation/HideShowModul.h"
#include "infolist/InfoListbox.h"
#include "infolist/catinfoListbox.h"
#include "infolist/list3.h"
#include "inspector/list.h"
#include "settings/Masse.h"

#include <QAbstractScrollArea>
#include <QWidget>

namespace {

void redraw(QWidget* w)
{
    if (!w)
        return;
    if (auto area = qobject_cast<QAbstractScrollArea*>(w))
        area->viewport()->update();
    w->update();
}

} // namespace

void PrefsServices::redrawMainWindow()
{
    class list* window = existingList();
    if (!window)
        return;
    redraw(window);
    for (QWidget* child : window->findChildren<QWidget*>())
        redraw(child);
}

void PrefsServices::makeProcessVisible()
{
    HideShowModul::PrM2CheckVisibility();
}

void PrefsServices::layoutMainWindow()
{
    InspectorShell::current().MposAll(true, true);
}

void PrefsServices::alignInfoLists()
{
    const bool catalogShown = Masse::EinfolistboxType == 1;
    class list* mainWindow = existingList();
    const int infoArea = InfoListShell::current().ezu3();
    if (infoArea == 2) {
        if (list3* info = list3::existing()) {
            if (info->t1n)
                info->t1n->setAlignment();
            if (info->Cati)
                info->Cati->setAlignment();
            redraw(catalogShown ? static_cast<QWidget*>(info->Cati) : info->t1n);
        }
    } else if (infoArea == 1 && mainWindow) {
        redraw(catalogShown ? mainWindow->Cati() : mainWindow->t1());
    }
    if (mainWindow) {
        if (mainWindow->t1())
            mainWindow->t1()->setAlignment();
        if (auto catalog = qobject_cast<catinfoListbox*>(mainWindow->Cati()))
            catalog->setAlignment();
    }
}
