#include "inspector/InfoListBinding.h"

#include "filesystem/SFolderitemManager.h"
#include "foundation/Exc.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"
#include "inspector/AreaLayout.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "settings/Masse.h"

#include <exception>

void refreshInfoList(XZelmoArray& set, InfoListbox& list)
{
    try {
        using namespace InfoListboxModul;
        const bool group = set.Realgroupinfo();
        EinfoMulti = group;
        EinfofArray.clear();
        for (int i = 0; group && i <= set.DoUbound(); ++i)
            EinfofArray.append(set.item(i));
        Einfof = group ? FolderItem() : set.model().shownItem();
        EinfoSuffix.clear();
        if (!Einfof.isNil())
            SFolderitemManager::MGetOSXSuffix(Einfof, EinfoSuffix);
        EXIFThumbnail.reset();
        MetaTemplateCheck(Einfof, set.iptcgroupedit());
        list.Minfo(false, set.iptcgroupedit());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("list.t1 refresh"));
    }
}

void bindInfoList(XZelmoArray& set, InfoListbox& list, InfoListPlace place)
{
    XZelmoArray* items = &set;
    InfoListbox* view = &list;
    QObject::connect(&set.model(), &ItemSet::itemChanged, view, [items, view, place] {
        const bool inOwnWindow = AreaLayoutModel::current().ezu3() == AreaLayout::kOwnWindow;
        if (inOwnWindow == (place == InfoListPlace::OwnWindow))
            refreshInfoList(*items, *view);
    });
}
