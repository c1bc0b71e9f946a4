#pragma once

class QAction;

// One accessor per named item of the menu bar, named as the item. Each call looks the item up
// anew; nullptr when the menu bar has no item of that name. No application or no menu bar raises
// NilObjectException; Prefs and FileQuit raise std::bad_cast for an item that is not the
// preferences or quit item.
#define PENDRIMORY_MENU_ITEMS(ITEM) \
    ITEM(Mnew) ITEM(EFfileopen) ITEM(filesavetext) ITEM(fileprintersetup) ITEM(fileprinttext) \
    ITEM(EFshoworiginal) ITEM(EFaddtofavorites) ITEM(makepreview) ITEM(makeThumb) \
    ITEM(efdeleteresource) ITEM(EFmovetotrash) ITEM(EFQuickdelete) ITEM(EFputawayvolume) \
    ITEM(Prefs) ITEM(FileQuit) \
    ITEM(editundo) ITEM(Editredo) ITEM(editcut) ITEM(editcopy) ITEM(editpaste) ITEM(editclear) \
    ITEM(EFcopy) ITEM(EFpastecopy) ITEM(EFpastemove) ITEM(editselectall) ITEM(Mfind) \
    ITEM(Hfindhex) ITEM(HfindAsciiZ) ITEM(HfindHexG) ITEM(HfindAsciiG) ITEM(Tfind) ITEM(TfindG) \
    ITEM(Fileshowmain) ITEM(XXquickpreview) ITEM(XXgetSelection) ITEM(showInfo) ITEM(showPreview) \
    ITEM(showcomment) ITEM(showhistory) ITEM(showpath) ITEM(ShowInfoFieldProp) \
    ITEM(ShowResourceEdit) ITEM(showpluginwin) ITEM(ShowMag) ITEM(winpresenter) \
    ITEM(winpresenterhide) ITEM(Fileprefs) ITEM(showall) ITEM(MZeroPos) ITEM(winswitchEmbedding) \
    ITEM(vyhelp) ITEM(ShowiTips) ITEM(support) \
    ITEM(NaviPrev) ITEM(naviNext) \
    ITEM(About) ITEM(Mqweb) ITEM(MQcheckversion)

#define PENDRIMORY_DECLARE_MENU_ITEM(name) QAction* name();
PENDRIMORY_MENU_ITEMS(PENDRIMORY_DECLARE_MENU_ITEM)
#undef PENDRIMORY_DECLARE_MENU_ITEM

namespace MenuItems {

// Every accessor's name, in menu-bar order.
const char* const* names(int* count);

}
