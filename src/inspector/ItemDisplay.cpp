#include "inspector/ItemDisplay.h"

#include "filesystem/FolderitemExt2.h"
#include "filesystem/SFolderitemManager.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "inspector/History.h"
#include "inspector/ItemSet.h"
#include "inspector/XXEnabler.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "windows/AppCommands.h"

#include <algorithm>

namespace ItemDisplay {

namespace {

// A request that is replaced may be the one firing now: it goes when control is back in the
// event loop, switched off so it never fires.
void dropRequest()
{
    if (!changeTimer)
        return;
    changeTimer->setMode(Timer::ModeOff);
    changeTimer.release()->deleteLater();
}

QList<FolderItem> groupItems(XZelmoArray& set)
{
    QList<FolderItem> items;
    for (int i = 0; i <= set.DoUbound(); ++i)
        items.append(set.item(i));
    return items;
}

}

void MShowItemmmmmmmmmmm(bool showpreviewbutton, bool playnow, bool previewerrormessage, bool showinfoonly,
                         bool noMetainfo, bool forceReload, int getSelectionErr)
{
    try {
        dropRequest();
        changeTimer = std::make_unique<changeTimerClass>();
        changeTimer->setPeriod(kRequestPeriod);
        changeTimer->setMode(Timer::ModeSingle);
        // Before it can fire: it fires only from the event loop.
        changeTimer->showpreviewbutton = showpreviewbutton;
        changeTimer->playnow = playnow;
        changeTimer->previewerrormessage = previewerrormessage;
        changeTimer->showinfoonly = showinfoonly;
        changeTimer->noMetainfo = noMetainfo;
        changeTimer->forceReload = forceReload;
        changeTimer->getSelectionErr = getSelectionErr;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MShowItemmmmmmmmmmm"));
    }
}

void MShowItemmmmmmmmmmmEXE(bool showpreviewbutton, bool playnow, bool previewerrormessage, bool showinfoonly,
                            bool noMetainfo, bool forceReload, int getSelectionErr)
{
    Q_UNUSED(showpreviewbutton) Q_UNUSED(playnow) Q_UNUSED(previewerrormessage) Q_UNUSED(noMetainfo)
    try {
        XZelmoArray* set = ZelmoGlobals::XXcurrFarr;
        if (!set)
            return;
        ItemSet& model = set->model();
        // Also when the set stayed as it was: a failed fetch keeps it and only tells why.
        model.setSelectionError(getSelectionErr);
        set->Iptcgroupeditcheck();
        const bool group = set->Realgroupinfo();
        const FolderItem item = group ? FolderItem() : set->currF();
        const QList<FolderItem> shown = group ? groupItems(*set) : QList<FolderItem>{item};

        // The same item (or group) again: unchanged, only the controls would be refreshed;
        // changed on disk since, shown again but not recorded a second time.
        const Date modified = item.ModificationDate().value_or(Date::fromTotalSeconds(0));
        const bool same = group ? shown == model.previousGroup() : !item.isNil() && item == model.shownItem();
        if (same) {
            const bool changed = group ? FolderitemExt2::FSisAFileModifiedSince(shown, model.previousGroup(),
                                                                                model.lastUpdate(), false) == -2
                                       : !(modified == model.lastUpdate());
            if (!changed && !forceReload) {
                MShowItemUpdateControls();
                return;
            }
            History::HIstoryCall = true;
        }

        model.showItem(item, item.isNil() ? QString() : item.comment(),
                       item.isNil() ? 0 : std::max(SFolderitemManager::MGetLabel(item), 0));
        model.setLastUpdate(group ? Date() : modified);
        model.setPreviousGroup(group ? shown : QList<FolderItem>());

        History::Mpath(item);
        MShowItemUpdateControls();
        if (showinfoonly)
            return;
        if (!History::HIstoryCall && (group || !item.isNil())) {
            for (const FolderItem& entry : shown)
                History::MHistoryAppend(entry);
            History::EHistoryIndex0 = int(History::EHistory0.size()) - 1;
        }
        History::HIstoryCall = false;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MShowItemmmmmmmmmmmEXE"));
    }
}

QString selectionErrorText()
{
    const XZelmoArray* set = ZelmoGlobals::XXcurrFarr;
    return set ? XXEnabler::errorText(set->model().selectionError()) : QString();
}

void MShowItemUpdateControls()
{
    if (class list* window = existingList())
        window->XXShowCounter();
}

bool requestPending()
{
    return changeTimer && changeTimer->mode() == Timer::ModeSingle;
}

bool showItemSet(const QList<FolderItem>& items)
{
    try {
        XZelmoArray* set = ZelmoGlobals::XXcurrFarr;
        if (!set)
            return false;
        set->null();
        for (const FolderItem& item : items)
            set->Append(item);
        if (set->count() > 0)
            set->setCurri(0);
        MShowItemmmmmmmmmmmEXE(true, Masse::EAutoplay > 0, false, false, false, true);
        return true;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.showItemSet"));
        return false;
    }
}

void XXListFolder(const FolderItem& item)
{
    try {
        XZelmoArray* set = ZelmoGlobals::XXcurrFarr;
        if (!set)
            return;
        set->null();
        set->setF(item);
        MShowItemmmmmmmmmmmEXE(true, Masse::EAutoplay > 0, true, false, false, true);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.XXListFolder"));
    }
}

void stopSelectionFollowing()
{
    // The main window stops its timer only while the setting still says it follows.
    AppCommands::current().XXStopAutoscan();
    ZelmoGlobals::XXAutoScan = false;
}

void showtemplate(const FolderItem& item)
{
    try {
        if (item.isNil() || !item.Exists())
            MacErrors::Mdialog2(MacErrors::MreturnTextForErrNumber(-43, 0, item), QStringLiteral("OK"), QString(),
                                QString());
        stopSelectionFollowing();
        if (XZelmoArray* set = ZelmoGlobals::XXcurrFarr) {
            set->setF(item);
            MShowItemmmmmmmmmmmEXE(true, Masse::EAutoplay > 0, false, false, false, true);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.showtemplate"));
    }
}

}
