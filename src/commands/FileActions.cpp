/*
 * Runs a file command over a snapshot of the current item set, one item after another. Mfileexe
 * passes each existing item to act, which notes failures and wishes in a Run, and finish turns
 * those notes into the redraw, the alerts, the Finder update and the result code once the loop is
 * over. Deleting, trashing and duplicating take the other way through
 * MfileGetfolderitemsfromWindow, which first reduces the items to the outermost ones. Both ways
 * share RunProgress and ask for a cancel between items, so an item already begun is carried
 * through before the run stops.
 */
#include "commands/FileActions.h"

#include "commands/FileLaunch.h"
#include "controls/ProgressModul.h"
#include "filesystem/AliasesAndVolumes.h"
#include "filesystem/Applications.h"
#include "filesystem/CopyEngine.h"
#include "filesystem/FinderCommands.h"
#include "filesystem/FolderitemExt2.h"
#include "filesystem/Labels.h"
#include "filesystem/SFolderitemManager.h"
#include "filesystem/TrashAndDelete.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "foundation/globalrunning.h"
#include "infolist/InfoListShell.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "inspector/list.h"
#include "desktop/KeyTracker.h"
#include "settings/Masse.h"
#include "settings/ZelmoGlobals.h"
#include "windows/WindowShell.h"

#include <QCoreApplication>
#include <QSet>

#include <exception>

namespace FileActions {

namespace {

constexpr int kDeleteOperation = 1;
constexpr int kEjectOperation = 8;
constexpr int kOpenOperation = 21;
constexpr int kLaunchOperation = 22;
constexpr int kResourceForkOperation = 51;
// The place of "Stop" when it is the second button, as in stopAsked. The eject question has "Stop"
// in third place and compares with 3 instead.
constexpr int kStopButton = 2;

const QString kNotFound = QStringLiteral("Sorry, the selected file could not be found.");
const QString kAskDelete =
    QStringLiteral("Do you really want to delete the selected items immediately? (hold option to unlock items)");

QString continueText() { return QStringLiteral("Continue"); }
QString stopText() { return QStringLiteral("Stop"); }

// "Continue" and "Stop"; true when the user chose "Stop".
bool stopAsked(const QString& text)
{
    // Any answer but 2 counts as "Continue", so an alert that returns something else lets the run
    // go on.
    return MacErrors::Mdialog2(text, continueText(), stopText(), QString()) == kStopButton;
}

// The progress bar while a run of more than one item lasts, removed on every way out; the run
// is a running job meanwhile (following waits, a cancel tap is kept for it).
class RunProgress {
public:
    // With one item there is no bar. The choice is made once and kept, so the destructor removes a
    // bar exactly when this constructor started one.
    explicit RunProgress(qsizetype count) : m_shown(count > 1)
    {
        if (m_shown)
            ProgressModul::PRStartProgress(int(count));
    }
    ~RunProgress()
    {
        if (m_shown)
            ProgressModul::PRDeleteProgress();
    }
    // A copy would remove the same bar a second time when it is destroyed.
    RunProgress(const RunProgress&) = delete;
    RunProgress& operator=(const RunProgress&) = delete;

    // After an item: the bar moves on and the windows redraw; clicks and keys wait, so
    // nothing else starts on the items while the run holds them (Escape is still seen).
    void done(qsizetype finished) const
    {
        if (m_shown)
            ProgressModul::PRUpdateProgress(int(finished));
        // Runs without a bar too, since a single item also needs its windows redrawn. Qt keeps the
        // held-back input events queued and delivers them later.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }

private:
    // As a member it is built before the constructor body starts the bar and destroyed after the
    // destructor body has removed it, so the job counts as running for as long as the bar is up.
    const globalrunning::RunningJob m_running;
    bool m_shown;
};

// What the items of one run leave behind for finish. The actions set flags here instead of
// redrawing or alerting at once, so a run over 50 items ends with one redraw rather than 50.
struct Run {
    QList<FolderItem> originals;
    bool showOriginals = false;
    bool reShow = false;
    bool frontCheck = false;
    // The last failure of the run with its text; a later success does not clear it.
    int finderError = 0;
    QString finderText;
    bool notPossible = false;
    bool missing = false;
    bool stopped = false;
    bool updateSelection = false;
    bool updateFinder = false;
    bool ended = false;          // "Stop" in a launch or alias alert: the run ends, not stopped
};

// Success leaves an earlier failure standing, and a later failure replaces it. With results 0, -2,
// 0 the run ends with -2 and the text that came with it, and finish shows one alert.
void noteFinderError(Run& run, const QString& text, int err)
{
    if (err == 0)
        return;
    run.finderError = err;
    run.finderText = text;
}

// The alias's original, or the item itself; nil when it cannot be reached (the resolver told
// the user, and a "Stop" there ends the run).
FolderItem resolved(const FolderItem& item, int count, Run& run)
{
    // A failure answers a nil item whatever the resolver left in target, so callers test the
    // result with FSExists before using it.
    FolderItem target;
    bool stop = false;
    if (FolderitemExt::MresolveAliasfromFDialog(item, target, count, stop) != 0) {
        if (stop)
            run.ended = true;
        return {};
    }
    return target;
}

// Folders go to the Finder and everything else to Mfile_launch. The test is made on the resolved
// target, so an alias to a folder opens as a folder.
void openItem(const FolderItem& item, int count, Run& run)
{
    const FolderItem target = resolved(item, count, run);
    if (!FolderitemExt2::FSExists(target))
        return;
    if (FolderitemExt::Mdirectory(target)) {
        FolderitemExt::MAEfinderToFront();
        FolderitemExt::MAELaunchInFinder(target);
        return;
    }
    const int err = FileLaunch::Mfile_launch(target);
    // Errors that MisAllowedLaunchServicesError turns down are passed over without an alert, and
    // the run goes on as after a success.
    if (err == 0 || !MacErrors::MisAllowedLaunchServicesError(err))
        return;
    const int operation = FolderitemExt::MIsApp(target) ? kLaunchOperation : kOpenOperation;
    const QString text = MacErrors::MreturnTextForErrNumber(err, operation, target);
    // With a single item there is nothing left to continue or stop, so the alert has just "OK". In
    // a longer run "Stop" sets ended and not stopped, which makes finish still do its updates and
    // return 0.
    if (count < 2)
        MacErrors::Mdialog2(text, QStringLiteral("OK"), QString(), QString());
    else if (stopAsked(text))
        run.ended = true;
}

// Without Option the original is collected, and finish puts the collected originals in place of
// the item set. The set stays untouched during the loop.
void resolveAlias(const FolderItem& item, int count, Run& run)
{
    if (!item.Alias()) {
        run.notPossible = true;
        return;
    }
    const FolderItem original = resolved(item, count, run);
    if (!FolderitemExt2::FSExists(original))
        return;
    // Option shows the original in the Finder and leaves the item set as it is. The key is read
    // for each alias, so pressing or releasing it during a run changes what happens to the next
    // one.
    if (KeyTracker::current().optionKey()) {
        QString text;
        int err = 0;
        FolderitemExt::MAEShowInFinder(original, text, err);
        noteFinderError(run, text, err);
        run.frontCheck = true;
        return;
    }
    run.originals << original;
    run.showOriginals = true;
    run.reShow = true;
}

void deleteResource(const FolderItem& item, Run& run)
{
    // Applications are refused by their type code, without regard to case. The refusal is not
    // noted as an error: "Continue" goes on with the next item and the result can still be 0.
    if (item.MacType().compare(QLatin1String("APPL"), Qt::CaseInsensitive) == 0) {
        if (stopAsked(QStringLiteral("You can not delete the resourcefork of an application.")))
            run.stopped = true;
        return;
    }
    const int err = FolderitemExt::MdeleteResourceFork(item);
    if (err != 0) {
        if (stopAsked(MacErrors::MreturnTextForErrNumber(err, kResourceForkOperation, {})))
            run.stopped = true;
        return;
    }
    // Reached only when a fork was really deleted, so a run of refusals neither redraws nor
    // bothers the Finder.
    run.reShow = true;
    run.updateFinder = true;
}

int startupVolumeNumber()
{
    // Volume 0 is taken as the one the system runs from; ejectVolume compares reference numbers
    // with it.
    return FolderItem::Volume(0).MacVRefNum();
}

void ejectVolume(const FolderItem& item, Run& run)
{
    // A file or folder stands for the volume it lies on.
    const FolderItem volume = item.isVolume() ? item : FolderitemExt::GetVolumeFolderitem(item);
    // Never the volume the system runs from, also not through a file on it.
    if (volume.isNil() || volume.MacVRefNum() == startupVolumeNumber()) {
        if (stopAsked(QStringLiteral("You can't unmount the startup volume.")))
            run.stopped = true;
        return;
    }
    // Choosing the volume itself is clear enough, but ejecting it through a file on it needs
    // consent. Answer 1 ejects, 2 skips this item, 3 ends the run; any other number skips as well.
    if (!item.isVolume()) {
        const QString question = QStringLiteral("Do you really want to eject the volume '<name>'")
                                     .replace(QLatin1String("<name>"), FolderitemExt::GetVolumeName(item));
        const int answer = MacErrors::Mdialog2(question, QStringLiteral("OK"), continueText(), stopText());
        if (answer == 3)
            run.stopped = true;
        if (answer != 1)
            return;
    }
    const int err = FolderitemExt::PBUnmountVol(volume.MacVRefNum(), QString());
    if (err != 0 && stopAsked(MacErrors::MreturnTextForErrNumber(err, kEjectOperation, volume)))
        run.stopped = true;
}

// One item's action; answers whether its label was set.
bool act(const QString& command, const FolderItem& item, int count, Run& run)
{
    // Whole texts are compared without regard to case, and the blank in "Open " counts: "open "
    // matches, "Open" does not.
    auto is = [&command](const char* text) { return command.compare(QLatin1String(text), Qt::CaseInsensitive) == 0; };
    QString text;
    int err = 0;
    if (is("Label")) {
        // A negative result means the label could not be set. The run goes on with the other
        // items, but finish will beep and return -2.
        if (Labels::MLabel(item, Elabel) < 0) {
            run.notPossible = true;
            return false;
        }
        run.reShow = true;
        run.updateFinder = true;
        // True makes Mfileexe stamp the item's attribute change time; the other commands answer
        // false and leave that time alone.
        return true;
    }
    if (is("Finder Info")) {
        FolderitemExt::MAEFinderInfo(item, text, err);
        noteFinderError(run, text, err);
        run.frontCheck = true;
    } else if (is("Open ")) {
        openItem(item, count, run);
    } else if (is("Resolve Alias")) {
        resolveAlias(item, count, run);
    } else if (is("Print Document")) {
        FolderitemExt::MAEPrintDoc(item, text, err);
        noteFinderError(run, text, err);
    } else if (is("Delete Resource")) {
        deleteResource(item, run);
    } else if (is("Add to Favorites")) {
        FolderitemExt::MAEmakeAliasInFavorites(item, text, err);
        noteFinderError(run, text, err);
        if (globalrunning::EBq == 2)
            run.updateSelection = true;
    } else if (is("Eject Volume")) {
        ejectVolume(item, run);
    }
    return false;
}

void updateItemSet()
{
    // Asks for the window that already exists, so a refresh does nothing when there is none.
    if (class list* window = existingList())
        window->XXUpdateSelection();
}

// Called from finish, after the loop, because it empties the set the run's items were taken from.
// The run itself works on its own list.
void replaceSetByOriginals(const Run& run, const FolderItem& last)
{
    XZelmoArray* set = ItemSet::shared().rules();
    if (!set)
        return;
    // With automatic scanning on, the last item worked on, which is the alias and not its
    // original, is shown in the Finder before the set changes. An error here is dropped.
    if (ZelmoGlobals::XXAutoScan && !last.isNil()) {
        QString text;
        int err = 0;
        FolderitemExt::MAEShowInFinder(last, text, err);
    }
    set->null();
    for (const FolderItem& original : run.originals)
        set->Append(original);
    // The old position may lie beyond the shorter new set: position 4 with two originals, whose
    // last index is 1, goes back to 0. A set shown as a group keeps its position.
    if (!set->groupinfo() && (set->curri() < 0 || set->curri() > set->DoUbound()))
        set->setCurri(0);
}

// The order matters: the originals must be in the set before the redraw shows it. After that the
// first matching outcome decides, -2 before -1 before 0, and an early return skips the steps below
// it. If one of three labels could not be set, the window is redrawn and the beep sounds, but the
// Finder update is not reached.
int finish(const Run& run, const QList<FolderItem>& items, const FolderItem& last)
{
    if (run.showOriginals)
        replaceSetByOriginals(run, last);
    if (run.reShow) {
        InfoListShell::ShowOptions options;
        options.previewButton = true;
        InfoListShell::current().MShowItemmmmmmmmmmm(options);
    }
    if (run.frontCheck)
        WindowShell::current().M_Frontcheck();
    // These two errors get the plain "not found" sentence instead of the Finder's own text.
    if (run.finderError == -3 || run.finderError == -2)
        MacErrors::Mdialog2(kNotFound, QStringLiteral("OK"), QString(), QString());
    else if (run.finderError != 0)
        FolderitemExt::MAEErrorMessage(run.finderText, run.finderError);
    if (run.notPossible) {
        WindowShell::current().beep();
        return -2;
    }
    if (run.missing)
        MacErrors::Mdialog2(kNotFound, QStringLiteral("OK"), QString(), QString());
    // A stopped run leaves out both updates below. A run that was merely ended passes this line
    // and returns 0.
    if (run.stopped)
        return -1;
    if (run.updateSelection)
        updateItemSet();
    if (run.updateFinder)
        FolderitemExt::MAEUpdateFilesAndParent(items);
    return 0;
}

bool cancelled()
{
    return globalrunning::GCancel(false);
}

void deleteItems(const QList<FolderItem>& items)
{
    // Option held now, or a stored 2 from an earlier "don't ask", skips the question.
    if (!KeyTracker::current().optionKey() && Masse::EAskBeforeDelete != 2) {
        bool dontAsk = false;
        const int answer =
            MacErrors::Mdialog2(true, kAskDelete, QStringLiteral("OK"), QStringLiteral("Cancel"), QString(), dontAsk);
        if (dontAsk)
            Masse::EAskBeforeDelete = 2;
        // Only a press of "OK" deletes: an alert that could not be shown is no consent.
        if (answer != 1)
            return;
    }
    // Read again after the alert, whose text invites the user to hold Option for unlocking. The
    // key may have gone down only while the question was open.
    const bool unlock = KeyTracker::current().optionKey();
    // Deleting a folder takes its contents along, so items inside it must not come up on their own
    // afterwards.
    const QList<FolderItem> targets = outermost(items);
    const RunProgress progress(targets.size());
    for (qsizetype i = 0; i < targets.size(); ++i) {
        if (cancelled())
            return;
        const FolderItem& item = targets[i];
        // An item that has vanished meanwhile is passed over without an alert but still moves the
        // bar on.
        if (FolderitemExt2::FSExists(item)) {
            FolderItem failed;
            const int err = FolderitemExt::FSDeleteDirectory(item, failed, unlock, false);
            if (err == -1)
                return;
            if (err == 0) {
                FolderitemExt2::FSFinderupdate(item);
            } else if (stopAsked(MacErrors::MreturnTextForErrNumber(err, kDeleteOperation,
                                                                    failed.isNil() ? item : failed))) {
                return;
            }
        }
        progress.done(i + 1);
    }
    updateItemSet();
}

// Each item handed to the file layer alone, so the run can show its progress and stop between
// items. The layer asks its own questions: after its "Stop" the run ends; a refusal of one item
// (-1, a locked folder or one the user may not write; the layer said so) lets the others go on,
// but the other items of a folder it refused are not offered again for the same alert.
void handOver(const QList<FolderItem>& items, int mode)
{
    const QList<FolderItem> targets = outermost(items);
    const RunProgress progress(targets.size());
    QSet<QByteArray> refusedFolders;
    for (qsizetype i = 0; i < targets.size(); ++i) {
        if (cancelled())
            return;
        const FolderItem& item = targets[i];
        // The folder's path is the key of the refusals. If x in folder A is refused, y in A is
        // skipped without a second alert, while z in folder B is still offered.
        const QByteArray folder = item.Parent().nativePath();
        if (FolderitemExt2::FSExists(item) && !refusedFolders.contains(folder)) {
            QList<FolderItem> one{item};
            const int result = FolderitemExt::McopyTo({}, one, Masse::currwin, mode);
            // Tested apart from -1: this one is the user's wish to end the whole run, the other
            // concerns one folder.
            if (result == FolderitemExt::kUserCanceled)
                return;
            if (result == -1)
                refusedFolders.insert(folder);
        }
        progress.done(i + 1);
    }
}

}

QList<FolderItem> runItems()
{
    // The list is filled before the run starts, so a set that changes during it does not shift the
    // loop.
    QList<FolderItem> items;
    XZelmoArray* set = ItemSet::shared().rules();
    if (!set)
        return items;
    if (set->groupinfo()) {
        // DoUbound is the last index and not the count, hence the "<=".
        for (int i = 0; i <= set->DoUbound(); ++i)
            items << set->item(i);
    } else {
        items << set->currF();
    }
    return items;
}

// Each item is tested against the whole list, later entries included, so the result does not
// depend on the order. From A, A/b, C, C remain A and C. The work grows with the square of the
// count.
QList<FolderItem> outermost(const QList<FolderItem>& items)
{
    QList<FolderItem> kept;
    for (const FolderItem& item : items) {
        bool inside = false;
        for (const FolderItem& other : items) {
            // Only an existing real folder can hold others. An alias is left out because removing
            // it does not touch what its original contains.
            if (!(other == item) && FolderitemExt2::FSExists(other) && other.Directory() && !other.Alias()
                && FolderitemExt2::IsFmyParent(item, other)) {
                inside = true;
                break;
            }
        }
        // Of equal items the first is kept, so one chosen twice is worked on once.
        bool twice = false;
        for (const FolderItem& seen : kept)
            twice = twice || seen == item;
        if (!inside && !twice)
            kept << item;
    }
    return kept;
}

// Missing items are noted and passed over, while a cancel or a "Stop" leaves the loop. finish runs
// either way, so items already done are still shown again. An exception skips finish and answers
// -2.
int Mfileexe(const QString& command)
{
    try {
        if (!ItemSet::shared().rules())
            return 0;
        const QList<FolderItem> items = runItems();
        const int count = int(items.size());
        Run run;
        FolderItem last;
        // Lives until finish has returned, so the bar stays up and the job counts as running while
        // the closing alerts are shown.
        const RunProgress progress(items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            const FolderItem& item = items[i];
            if (!FolderitemExt2::FSExists(item)) {
                run.missing = true;
            } else {
                if (cancelled()) {
                    run.stopped = true;
                    break;
                }
                // Set before the action, so it names the last item tried even if that one failed.
                last = item;
                if (act(command, item, count, run))
                    SFolderitemManager::SetAttributeChangedToNow(item);
                if (run.ended || run.stopped)
                    break;
            }
            progress.done(i + 1);
        }
        return finish(run, items, last);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("App.Mfileexe"));
        return -2;
    }
}

void MfileCLabel(int label)
{
    // The label reaches act through this variable, since a run carries nothing but its command
    // text. It keeps its value afterwards, so a later plain "Label" run would give the same label
    // again.
    Elabel = label;
    Mfileexe(QStringLiteral("Label"));
}

void MfileGetfolderitemsfromWindow(const QString& command)
{
    try {
        if (!ItemSet::shared().rules())
            return;
        const QList<FolderItem> items = runItems();
        if (command.compare(QLatin1String("Duplicate"), Qt::CaseInsensitive) == 0) {
            handOver(items, FolderitemExt::kDuplicate);
        } else if (command.compare(QLatin1String("Delete"), Qt::CaseInsensitive) == 0) {
            deleteItems(items);
        } else if (command.compare(QLatin1String("Move to Trash"), Qt::CaseInsensitive) == 0) {
            handOver(items, FolderitemExt::kMoveToTrash);
            // Also done after a cancelled run, because items moved before the cancel are gone from
            // their places.
            updateItemSet();
        }
    } catch (...) {
        // Exceptions end here; the caller gets no sign that the run broke off.
        Exc::MR(std::current_exception(), QStringLiteral("App.MfileGetfolderitemsfromWindow"));
    }
}

}
