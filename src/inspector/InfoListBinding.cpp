/*
 * Fills an info list from the item set's document and ties that filling to the signals of the
 * set's model. A change of item runs the whole refresh, which hands over the group's data, the
 * item, its suffix and the metadata before the list builds its rows. A later metadata signal adds
 * only the header readers' rows. Both slots first check that the list stands in the place now in
 * use.
 */
#include "inspector/InfoListBinding.h"

#include "filesystem/SFolderitemManager.h"
#include "foundation/Exc.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"
#include "inspector/AreaLayout.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/ItemRowViews.h"
#include "inspector/ItemDocument.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "settings/Masse.h"

#include <exception>

void refreshInfoList(XZelmoArray& set, InfoListbox& list)
{
    try {
        const ItemDocument& document = set.model().document();
        const bool group = set.Realgroupinfo();
        list.setEinfoMulti(group);
        // Emptied on every refresh, so a single item shown after a group keeps none of the group's
        // items or summary.
        list.setEinfofArray({});
        list.setEgroupSummary(std::nullopt);
        if (group) {
            list.setEinfofArray(document.read(set.arr()));
            if (const auto& facts = document.groupFacts())
                list.setEgroupSummary(facts->summary);
        }
        // A group passes a nil item, which also leaves the suffix below empty.
        list.setEinfof(group ? FolderItem() : document.read(set.model().shownItem()));
        QString suffix;
        if (!list.Einfof().isNil())
            SFolderitemManager::MGetOSXSuffix(list.Einfof(), suffix);
        list.setEinfoSuffix(suffix);
        list.setEXIFThumbnail(nullptr);
        list.setMetadata(document.metadata());
        InfoListboxModul::MetaTemplateCheck(list.Einfof(), set.iptcgroupedit());
        list.Minfo(false, set.iptcgroupedit());
        // Metadata not loaded yet gets its rows from the metadataRead slot instead.
        if (document.metadataLoaded())
            list.MinfoMetadata();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.t1 refresh"));
    }
}

void bindInfoList(XZelmoArray& set, InfoListbox& list, InfoListPlace place)
{
    XZelmoArray* items = &set;
    InfoListbox* view = &list;
    // The icon box is the first shown icon well of the list's window.
    list.EsetIconbox = [view](const FolderItem& item) {
        for (QWidget* control : view->window()->findChildren<QWidget*>()) {
            if (auto* well = dynamic_cast<IconWell*>(control); well != nullptr && control->isVisible()) {
                well->setficon(item, view->EinfoMulti());
                return;
            }
        }
    };
    // Asked again at each signal, since the layout can change after binding: at kOwnWindow only
    // the OwnWindow list passes, at any other value only the MainWindow one.
    const auto inPlace = [place] {
        const bool inOwnWindow = AreaLayoutModel::current().ezu3() == AreaLayout::kOwnWindow;
        return inOwnWindow == (place == InfoListPlace::OwnWindow);
    };
    QObject::connect(&set.model(), &ItemSet::itemChanged, view, [items, view, inPlace] {
        if (inPlace())
            refreshInfoList(*items, *view);
    });
    // The header readers' rows follow once the worker has read the item.
    QObject::connect(&set.model(), &ItemSet::metadataRead, view, [view, inPlace] {
        if (inPlace())
            view->MinfoMetadata();
    });
}
