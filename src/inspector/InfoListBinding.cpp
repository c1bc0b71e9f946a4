#include "inspector/InfoListBinding.h"

#include "filesystem/SFolderitemManager.h"
#include "foundation/Exc.h"
#include "infolist/InfoListbox.h"
#include "infolist/InfoListboxModul.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"

#include <exception>

void bindInfoList(XZelmoArray& set, InfoListbox& list)
{
    XZelmoArray* items = &set;
    InfoListbox* view = &list;
    QObject::connect(&set.model(), &ItemSet::itemChanged, view, [items, view](const FolderItem& shown) {
        try {
            using namespace InfoListboxModul;
            const bool group = items->Realgroupinfo();
            EinfoMulti = group;
            EinfofArray.clear();
            for (int i = 0; group && i <= items->DoUbound(); ++i)
                EinfofArray.append(items->item(i));
            Einfof = group ? FolderItem() : shown;
            EinfoSuffix.clear();
            if (!Einfof.isNil())
                SFolderitemManager::MGetOSXSuffix(Einfof, EinfoSuffix);
            EXIFThumbnail.reset();
            MetaTemplateCheck(Einfof, items->iptcgroupedit());
            view->Minfo(false, items->iptcgroupedit());
        } catch (...) {
            Exc::MR(std::current_exception(), QStringLiteral("list.t1 refresh"));
        }
    });
}
