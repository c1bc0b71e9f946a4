#include "inspector/ItemDisplay.h"

#include "filesystem/SFolderitemManager.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "infolist/InfoEF.h"
#include "infolist/InfoListboxModul.h"
#include "inspector/AreaLayoutModel.h"
#include "inspector/History.h"
#include "inspector/InspectorShell.h"
#include "inspector/ItemDocument.h"
#include "inspector/ItemRow.h"
#include "inspector/ItemSet.h"
#include "inspector/ItemSetBuild.h"
#include "inspector/LatestJob.h"
#include "inspector/PreviewDisplay.h"
#include "inspector/PreviewHosts.h"
#include "inspector/XXEnabler.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "text/Textmodul.h"

#include "foundation/globalrunning.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <memory>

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

// A modal question (an alert, a dialog the user must answer) is up: its answer decides what
// the window shows next, so no display starts inside it.
bool questionUp()
{
    return globalrunning::EdialogLock > 0 || QApplication::activeModalWidget() != nullptr;
}

// Displays asked for while a question was up; a display that asked a question itself compares
// it before and after, and leaves the window to the newer request.
quint64 g_heldDisplays = 0;

// While a question is up, a display asked for becomes the pending request, the newest in place
// of older ones, looked at again until the question is answered. A newer request never drops
// more of the display still owed than it shows: a fuller one, or one forced to reload.
bool holdWhileAsked(const DisplayRequest& request)
{
    if (!questionUp())
        return false;
    DisplayRequest held = request;
    if (changeTimer) {
        held.showinfoonly = held.showinfoonly && changeTimer->request().showinfoonly;
        held.forceReload = held.forceReload || changeTimer->request().forceReload;
    }
    ++g_heldDisplays;
    dropRequest();
    changeTimer = std::make_unique<changeTimerClass>(held);
    changeTimer->setPeriod(kHeldRequestPeriod);
    changeTimer->setMode(Timer::ModeSingle);
    return true;
}

QList<FolderItem> groupItems(XZelmoArray& set)
{
    QList<FolderItem> items;
    for (int i = 0; i <= set.DoUbound(); ++i)
        items.append(set.item(i));
    return items;
}

enum class Sameness { Other, Changed, Unchanged };

QList<ItemStamp> stampsOf(const QList<FolderItem>& items)
{
    QList<ItemStamp> stamps;
    for (const FolderItem& item : items)
        stamps.append(ItemStamp::of(item.nativePath()));
    return stamps;
}

// The same objects in the same order, and whether any of them moved since.
Sameness compareGroup(const QList<ItemStamp>& before, const QList<ItemStamp>& now)
{
    if (before.size() != now.size() || now.isEmpty())
        return Sameness::Other;
    bool changed = false;
    for (qsizetype i = 0; i < now.size(); ++i) {
        if (!now[i].sameObject(before[i]))
            return Sameness::Other;
        changed = changed || !(now[i] == before[i]);
    }
    return changed ? Sameness::Changed : Sameness::Unchanged;
}

// A field of the window that has the focus gives it up, so what was typed into it is written
// to the item it was typed for before the display moves on.
void leaveFields(QWidget* window)
{
    if (!window)
        return;
    QWidget* focused = QApplication::focusWidget();
    if (!focused || focused == window || !window->isAncestorOf(focused))
        return;
    window->setFocus(Qt::OtherFocusReason);
    if (focused->hasFocus())
        focused->clearFocus();
}

// What a display shows, gathered at once or by the worker: the shown item, or the group's
// items found again with their stamps; a group read by the worker also brings each item's
// snapshot and whether all of them take IPTC data.
struct Gathered {
    FolderItem item;
    QList<FolderItem> group;
    ItemStamp stamp;
    QList<ItemStamp> stamps;
    QList<FolderItem> snapshots;
    ItemDocument::GroupFacts facts;
    bool iptcChecked = false;
    bool iptcWritable = false;
};

LatestJob& groupReads()
{
    static LatestJob job;
    return job;
}

LatestJob& iptcChecks()
{
    static LatestJob job;
    return job;
}

void show(XZelmoArray& set, const DisplayRequest& request, const Gathered& gathered);

// The group looked at on the worker: each entry found again as item() finds it, its stamp and
// its snapshot; then the display goes on, unless the set changed or a newer display came.
void readGroup(XZelmoArray& set, const DisplayRequest& request)
{
    const QList<FolderItem> stored = set.arr();
    const QStringList aliases = set.Aarr();
    const QPointer<ItemSet> model(&set.model());
    groupReads().start([stored, aliases, model, request](const std::atomic<bool>& cancelled) -> LatestJob::Delivery {
        auto read = std::make_shared<Gathered>();
        QList<FolderItem> asStored;
        read->group.reserve(stored.size());
        read->stamps.reserve(stored.size());
        read->snapshots.reserve(stored.size());
        asStored.reserve(stored.size());
        for (qsizetype i = 0; i < stored.size(); ++i) {
            if (i % 256 == 0 && cancelled)
                return {};
            const FolderItem found = XZelmoArray::foundAgain(stored.at(i), aliases.value(i));
            read->group.append(found);
            read->stamps.append(found.isNil() ? ItemStamp() : ItemStamp::of(found.nativePath()));
            read->snapshots.append(found.isNil() ? found : found.withSnapshot());
            // The IPTC check takes the entries as stored: a vanished one is not looked for.
            asStored.append(found == stored.at(i) ? read->snapshots.last() : stored.at(i));
        }
        read->iptcWritable = XZelmoArray::allIPTCwritable(asStored, &cancelled);
        read->iptcChecked = true;
        // What the group's views show of it, from the snapshots, so the window thread only shows.
        if (cancelled)
            return {};
        read->facts.attributes = AttributeStates::ofGroup(read->snapshots);
        read->facts.summary = MultiSelectionSummary::summarize(read->snapshots);
        return [read, model, stored, request] {
            XZelmoArray* set = model ? model->rules() : nullptr;
            if (!set || !(model->items() == stored) || !set->Realgroupinfo())
                return;
            // Read again once the question is answered.
            if (holdWhileAsked(request))
                return;
            // Entries found again under a new name are stored, as item() stores them.
            for (qsizetype i = 0; i < stored.size(); ++i) {
                if (!read->group.at(i).isNil() && !(read->group.at(i) == stored.at(i)))
                    model->replaceItemAt(int(i), read->group.at(i));
            }
            show(*set, request, *read);
        };
    });
}

// Whether a big set may have its IPTC data edited at once, asked of the worker; the answer is
// kept while the set stays as it was.
void checkIptcOffThread(XZelmoArray& set)
{
    const QList<FolderItem> stored = set.arr();
    const QPointer<ItemSet> model(&set.model());
    iptcChecks().start([stored, model](const std::atomic<bool>& cancelled) -> LatestJob::Delivery {
        const bool writable = XZelmoArray::allIPTCwritable(stored, &cancelled);
        return [writable, stored, model] {
            if (XZelmoArray* set = model ? model->rules() : nullptr; set && model->items() == stored)
                set->takeIptcgroupeditcheck(writable);
        };
    });
}

void show(XZelmoArray& gatheredSet, const DisplayRequest& request, const Gathered& gathered)
{
    int stage = 2;
    try {
        XZelmoArray* set = &gatheredSet;
        ItemSet& model = set->model();
        const bool group = set->Realgroupinfo();
        FolderItem item = gathered.item;
        QList<FolderItem> shownGroup = gathered.group;

        // Nothing moved on disk since the last display: only the controls are refreshed. The
        // same object changed, or shown again on purpose, is shown but not recorded again.
        ItemStamp stamp = gathered.stamp;
        const QList<ItemStamp>& stamps = gathered.stamps;
        ItemDocument& document = model.document();
        const ItemStamp& shownStamp = document.shownStamp();
        const Sameness same = group ? compareGroup(document.groupStamps(), stamps)
                                    : (!item.isNil() && stamp.sameObject(shownStamp)
                                           ? (stamp == shownStamp ? Sameness::Unchanged : Sameness::Changed)
                                           : Sameness::Other);
        if (!request.forceReload && same == Sameness::Unchanged) {
            MShowItemUpdateControls();
            return;
        }
        // Navigation asks through the history flag; the display it belongs to takes it. A group
        // shown again on purpose is recorded again, one item never.
        const bool shownBefore = group ? !request.forceReload && same == Sameness::Changed : same != Sameness::Other;
        const bool notRecorded = request.fromHistory || History::current().HIstoryCall() || shownBefore;
        History::current().setHIstoryCall(false);
        stage = 100;

        // The text view is about to be given another file, or this one again from disk: its
        // unsaved changes are asked about first. A save made here is the program's own write,
        // so the item is looked at again.
        if (!request.showinfoonly && Textmodul::ECurrEditOrWastefield) {
            const quint64 held = g_heldDisplays;
            // Saving was asked for and did not happen (kept against another program's change,
            // a full disk): the view goes on showing the edit.
            const bool settled = Textmodul::checktextchanged();
            // What was asked for while the question was up is newer than this display.
            if (!settled || g_heldDisplays != held)
                return;
            if (!item.isNil())
                stamp = ItemStamp::of(item.nativePath());
        }

        class list* window = existingList();
        // An open edit of the info list and typing in a field of the window are written to the
        // items they were made for before the fields show another item.
        InfoEF::closeBeforeItemChange();
        leaveFields(window);

        // One look at each item for the whole display: every reader asks its snapshot.
        // The set keeps the plain items: what runs after the display (a command, a key) asks the disk.
        if (gathered.snapshots.isEmpty())
            document.open(item, shownGroup);
        else
            document.openRead(gathered.snapshots, gathered.facts);
        const FolderItem plainItem = item;
        const QList<FolderItem> plainGroup = shownGroup;
        item = document.item();
        shownGroup = document.group();

        document.setStamps(item, stamp);
        model.setLastUpdate(Date());
        const bool presentationOnly = AreaLayoutModel::current().EzuS() == 1 && Masse::ESlideshowHideWins;
        stage = 1005;
        if (!presentationOnly && window)
            ItemRow::fill(*window, ItemRow::Shown{item, group, shownGroup, request.getSelectionErr});
        if (!presentationOnly) {
            model.setPreviousGroup(plainGroup);
            document.setGroupStamps(stamps);
        }
        QString ext;
        if (!item.isNil())
            SFolderitemManager::MGetOSXSuffix(item, ext);
        Masse::Eeditfieldfocus.clear();

        if (gathered.iptcChecked)
            set->takeIptcgroupeditcheck(gathered.iptcWritable);
        else if (set->count() <= ItemSetBuild::kBuiltAtOnce)
            set->Iptcgroupeditcheck();
        else if (!set->iptcgroupedit())
            checkIptcOffThread(*set);

        // The comment is read whether its area is open or not: the field is filled either way
        // and writes only what the user changed against what it was filled with. The snapshot
        // was taken now: another program may have changed them since the item was listed.
        const bool exists = !item.isNil() && item.Exists();
        const QString comment = exists ? item.comment() : QString();
        const int label = exists ? std::max(SFolderitemManager::MGetLabel(item), 0) : 0;
        document.readMetadata(InfoListboxModul::QTLcode);
        if (!presentationOnly)
            model.showItem(plainItem, comment, label);
        if (AreaLayoutModel::current().EzuS() == 1)
            PreviewWindows::current().Update(plainItem, comment);

        if (!presentationOnly)
            History::current().Mpath(plainItem);
        if (request.showinfoonly) {
            document.load();
            MShowItemUpdateControls();
            return;
        }

        PreviewDisplay::MShowItemReleaseMovies();
        if (!notRecorded && !presentationOnly) {
            for (const FolderItem& entry : group ? plainGroup : QList<FolderItem>{plainItem}) {
                if (!entry.isNil())
                    History::current().MHistoryAppend(entry);
            }
            History::current().setEHistoryIndex0(int(History::current().EHistory0().size()) - 1);
        }
        // The preview ends the display with the controls' update.
        PreviewDisplay::MShowItemPreview(item, ext, request.playnow, presentationOnly);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("showitem %1").arg(stage));
    }
}

}

void MShowItemmmmmmmmmmm(bool showpreviewbutton, bool playnow, bool previewerrormessage, bool showinfoonly,
                         bool noMetainfo, bool forceReload, int getSelectionErr)
{
    MShowItemmmmmmmmmmm(DisplayRequest{showpreviewbutton, playnow, previewerrormessage, showinfoonly, noMetainfo,
                                       forceReload, getSelectionErr});
}

void MShowItemmmmmmmmmmm(const DisplayRequest& request)
{
    try {
        dropRequest();
        changeTimer = std::make_unique<changeTimerClass>(request);
        changeTimer->setPeriod(kRequestPeriod);
        changeTimer->setMode(Timer::ModeSingle);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.MShowItemmmmmmmmmmm"));
    }
}

void MShowItemmmmmmmmmmmEXE(bool showpreviewbutton, bool playnow, bool previewerrormessage, bool showinfoonly,
                            bool noMetainfo, bool forceReload, int getSelectionErr)
{
    MShowItemmmmmmmmmmmEXE(DisplayRequest{showpreviewbutton, playnow, previewerrormessage, showinfoonly, noMetainfo,
                                          forceReload, getSelectionErr});
}

void MShowItemmmmmmmmmmmEXE(const DisplayRequest& asked)
{
    try {
        // The display's own copy: the request timer that passed its own may be replaced, and
        // deleted, by a request that arrives while the display lets events run.
        const DisplayRequest request = asked;
        if (holdWhileAsked(request))
            return;
        // A newer display: a group still being read for an older one is not shown.
        groupReads().cancel();
        XZelmoArray* set = ItemSet::shared().rules();
        if (!set)
            return;
        // Also when the set stayed as it was: a failed fetch keeps it and only tells why.
        set->model().setSelectionError(request.getSelectionErr);

        // The items: the whole set in a group display, else its current item (none when empty).
        // A big group is looked at on a worker; the display goes on when it is read.
        const bool group = set->Realgroupinfo();
        if (group && set->count() > ItemSetBuild::kBuiltAtOnce) {
            readGroup(*set, request);
            return;
        }
        Gathered gathered;
        const bool seen = !group && !request.seen.isNil() && set->model().currentItem() == request.seen
                          && request.seen.currentSnapshot() && request.seen.Exists();
        gathered.item = group ? FolderItem() : seen ? request.seen : set->currF();
        gathered.group = group ? groupItems(*set) : QList<FolderItem>();
        gathered.stamp = gathered.item.isNil() ? ItemStamp() : ItemStamp::of(gathered.item.nativePath());
        if (group)
            gathered.stamps = stampsOf(gathered.group);
        show(*set, request, gathered);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("showitem 0"));
    }
}

void MShowItemReload(const QString& kind)
{
    // The item row's own change: the same item, information only, never into the history.
    DisplayRequest request;
    request.showinfoonly = true;
    request.noMetainfo = true;
    request.forceReload = true;
    request.fromHistory = true;
    if (kind == QLatin1String("kRperm")) {
        request.showpreviewbutton = true;
        request.playnow = Masse::EAutoplay > 0;
    } else if (kind != QLatin1String("kropenwith")) {
        return;
    }
    MShowItemmmmmmmmmmmEXE(request);
}

void SetLastUpdateTime()
{
    try {
        const XZelmoArray* set = ItemSet::shared().rules();
        if (!set)
            return;
        ItemSet& model = set->model();
        model.setLastUpdate(Date());
        model.document().restamp(model.previousGroup());
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.SetLastUpdateTime"));
    }
}

QString selectionErrorText()
{
    const XZelmoArray* set = ItemSet::shared().rules();
    return set ? XXEnabler::errorText(set->model().selectionError()) : QString();
}

void MShowItemUpdateControls()
{
    PreviewDisplay::MShowItemUpdatePreviews();
    if (class list* window = existingList()) {
        window->XXShowCounter();
        window->XXenableButtons(false);
    }
}

bool requestPending()
{
    return (changeTimer && changeTimer->mode() == Timer::ModeSingle) || groupReads().running();
}

bool showItemSet(const QStringList& paths)
{
    try {
        XZelmoArray* set = ItemSet::shared().rules();
        if (!set)
            return false;
        ItemSetBuild::Request request;
        request.texts = paths;
        request.existingOnly = true;
        request.group = set->groupinfo();
        ItemSetBuild::start(*set, std::move(request), [](ItemSetBuild::Result& result) {
            XZelmoArray* built = ItemSet::shared().rules();
            if (!built)
                return;
            if (result.items.isEmpty()) {
                globalrunning::ccc(QStringLiteral("No valid fsspec"));
                return;
            }
            ItemSetBuild::takeInto(*built, result);
            built->setCurri(0);
            MShowItemmmmmmmmmmmEXE(true, Masse::EAutoplay > 0, false, false, false, true);
        });
        return true;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.showItemSet"));
        return false;
    }
}

void dropSetWork()
{
    ItemSetBuild::cancel();
    groupReads().cancel();
    iptcChecks().cancel();
}

void XXListFolder(const FolderItem& item)
{
    try {
        XZelmoArray* set = ItemSet::shared().rules();
        if (!set)
            return;
        set->null();
        set->setF(item);
        DisplayRequest request{true, Masse::EAutoplay > 0, true, false, false, true};
        request.seen = item;
        MShowItemmmmmmmmmmmEXE(request);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.XXListFolder"));
    }
}

void stopSelectionFollowing()
{
    // The main window stops its timer only while the setting still says it follows.
    InspectorShell::current().XXStopAutoscan();
    ZelmoGlobals::XXAutoScan = false;
}

void showtemplate(const FolderItem& item)
{
    try {
        if (item.isNil() || !item.Exists())
            MacErrors::Mdialog2(MacErrors::MreturnTextForErrNumber(-43, 0, item), QStringLiteral("OK"), QString(),
                                QString());
        stopSelectionFollowing();
        if (XZelmoArray* set = ItemSet::shared().rules()) {
            set->setF(item);
            MShowItemmmmmmmmmmmEXE(true, Masse::EAutoplay > 0, false, false, false, true);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.showtemplate"));
    }
}

}
