/*
 * Turns the texts of a batch job into commands and carries them out on one item or on a group,
 * with FileExe as the common middle. exec resolves the texts and picks loneRun or groupRun; either
 * one plans new names before FileExe touches the first item, then writes a replaced item back to
 * the shared set. FileExe's return value tells its caller whether to go on, while m_itemFailure,
 * m_itemChanged and m_canceled carry the result code, the change and the stop past it. Both paths
 * end in cleanUp, which takes the bar down and sends the collected refreshes.
 */
#include "commands/BatchRun.h"

#include "commands/TembryBatchClass.h"
#include "controls/ProgressModul.h"
#include "filesystem/FinderCommands.h"
#include "filesystem/ItemRights.h"
#include "filesystem/TembryAEModul.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "foundation/globalrunning.h"
#include "inspector/ItemSet.h"
#include "inspector/XZelmoArray.h"
#include "desktop/KeyTracker.h"

#include <QCoreApplication>

#include <chrono>
#include <exception>

using BatchCommandTable::Command;
using BatchCommandTable::Outcome;
using BatchCommandTable::Row;

namespace {

constexpr int kBatchInvisibleQuestion = -7600456;   // "Are you shure you want to make the item '<name>' invisible?"

// Only the window's drawing: a click or key taken here could start a second job inside this one.
// A frame's time apart at most: turning the loop for each of many small items would cost more
// than the items.
void batchYield()
{
    // With a call every 5 ms, those at 5, 10 and 15 ms after a drawing return at once and the one
    // at 20 ms draws.
    constexpr auto kFrame = std::chrono::milliseconds(16);
    // Shared by the calls between commands and those between items, so both together keep to the
    // one limit; the steady clock is not moved by a change of the system time.
    static std::chrono::steady_clock::time_point last;
    const auto now = std::chrono::steady_clock::now();
    if (now - last < kFrame)
        return;
    last = now;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}

// Answers -1 without an item set, kUserCanceled after a stop, else the code of the last failure or
// 0. A failure the user clicked past therefore still shows in the result.
int BatchRun::exec()
{
    try {
        // Named, so that it lives until the try block is left, by return or by exception; cleanUp
        // in a return statement still runs under it.
        const globalrunning::RunningJob running;
        if (!ItemSet::shared().rules())
            return cleanUp(-1);
        const QStringList& texts = m_job.pcom;
        const QLatin1String showInFinder(BatchCommandTable::kShowInFinder);
        // Taken out here only when it is the job's single text; next to other commands it goes
        // through the table like them.
        if (texts.size() == 1 && texts.front().compare(showInFinder, Qt::CaseInsensitive) == 0) {
            FileExeWOReturn();
            return cleanUp(0);
        }
        // An entry that holds no command keeps its place in the list, and FileExe passes over it
        // without a failure.
        for (const QString& text : texts)
            m_commands.append(BatchCommandTable::commandOf(text));
        // Once for the whole run, before the first item needs the script.
        if (!m_job.shellf.isNil())
            m_job.prepareShellScript();
        return ItemSet::shared().rules()->groupinfo() ? groupRun() : loneRun();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("BatchRun.exec"));
        // An exception can leave the run before cleanUp, so the bar is taken down here as well.
        ProgressModul::PRDeleteProgress();
        return ResultCodes::kIOError;   // a caught failure must not read as success
    }
}

// Runs the job on the picked current item. remaining 1 gives its alerts a single button, and
// lastIndex 0 lets the bar count commands instead of items.
int BatchRun::loneRun()
{
    XZelmoArray& set = *ItemSet::shared().rules();
    FolderItem item = set.pickedCurrF();
    if (item.isNil() || !item.Exists())
        return cleanUp(ResultCodes::kFileNotFound);
    QList<FolderItem> lone = {item};
    planNames(lone);
    // Kept for comparison: FileExe overwrites item when a command replaced it, and the set must
    // then be given the new one.
    const FolderItem before = item;
    const int r = FileExe(item, 1, 0, 0);
    m_changedAny = m_itemChanged;
    // r is also 0 after a failure that was reported and clicked away, so the item is selected then
    // too.
    if (r == 0 && m_job.activateInFinder)
        TembryAEModul::AESelectinFinder(item, 2);
    if (item != before)
        set.setCurrF(item);
    if (r == 2 || m_canceled)
        return cleanUp(TembryBatchClass::kUserCanceled);
    // A cancelled invisibility question comes back here as well, since FileExe has put
    // kUserCanceled into m_itemFailure.
    return cleanUp(m_itemFailure);
}

// Runs the job on each picked item in turn. A failure on one item does not end the run; the stop
// keys or an answer of 2 from FileExe do.
int BatchRun::groupRun()
{
    XZelmoArray& set = *ItemSet::shared().rules();
    // The run works on the items as they stood when it began; what a window does meanwhile
    // cannot pull them from under it. Each is checked against what was picked before it is written.
    QList<FolderItem> items = set.pickedArr();
    // An empty group gives -1: no bar, no pass through the loop, and the result is 0. A group of
    // one gives 0 and leaves the bar to Showoneitemprogress.
    const int lastIndex = int(items.size()) - 1;
    if (lastIndex > 0)
        ini(lastIndex);
    planNames(items);
    // With three items FileExe gets 3, 2 and 1, so the alert of the third no longer offers to
    // stop. Items that are gone are counted down too.
    int remaining = lastIndex + 1;
    int lastFailure = 0;
    for (int index = 0; index <= lastIndex; ++index) {
        if (globalrunning::GCancel(false)) {
            m_canceled = true;
            break;
        }
        // Moves are recorded before the first of them is made. If plannedMoves answers 20 at index
        // 0, items 0 to 19 share one record and the next is written at index 20.
        if (m_renames && index >= m_renameStepEnd) {
            // The step's moves in one record; a move it could not record records itself.
            QList<TemporaryFileJournal::MoveStep::Planned> moves;
            m_renameStepEnd = m_job.plannedMoves(items, index, moves);
            m_renameStep.record(moves);
        }
        // The plan's look while nothing touched the item since, else one look now, answers what
        // the rename asks before it moves the item.
        FolderItem item = m_renames ? items.at(index).withCurrentSnapshot() : items.at(index);
        if (!item.isNil() && item.Exists()) {
            const int r = FileExe(item, remaining, index, lastIndex);
            m_changedAny = m_changedAny || m_itemChanged;
            // A later success does not clear it, and a later failure replaces it.
            if (m_itemFailure != 0)
                lastFailure = m_itemFailure;
            // The old item goes along with the new one, so the set can tell whether the place
            // still holds what was picked. Done before the stop check, so a rename made just
            // before a stop is kept.
            if (item != items.at(index))
                set.setItemAt(index, items.at(index), item);
            if (r == 2) {
                m_canceled = true;
                break;
            }
        }
        --remaining;
        if (lastIndex > 0)
            update(index);
        batchYield();
        // FileExe can note a stop and still answer 0, so the flag is asked as well as r.
        if (m_canceled)
            break;
    }
    // Reached after a stop too, so the last step is closed however the loop ended.
    m_renameStep.end();
    if (m_job.activateInFinder)
        TembryAEModul::AESelectinFinderARR(set.arr(), 2);
    return cleanUp(m_canceled ? TembryBatchClass::kUserCanceled : lastFailure);
}

// Only the first renaming command in the list is planned, and its kind decides how; without one
// the items stay as they are and m_renames stays false.
void BatchRun::planNames(QList<FolderItem>& items)
{
    for (const std::optional<Command>& command : std::as_const(m_commands)) {
        if (command == Command::RenameObjects || command == Command::Extension) {
            // One look at each item answers the plan and, while nothing touched the item since,
            // what its rename asks before it moves it.
            for (FolderItem& item : items)
                item = item.withCurrentSnapshot();
            m_job.planNames(items, command == Command::RenameObjects);
            m_renames = true;
            return;
        }
    }
}

// Carries the command list through one item. A failed command ends the item's list but not the
// run, so the return value is 0 and the code waits in m_itemFailure.
int BatchRun::FileExe(FolderItem& item, int remaining, int index, int lastIndex)
{
    m_job.singleprogresscount = 0;
    m_itemChanged = false;
    m_itemFailure = 0;
    try {
        // The handlers work on a copy; the caller's item changes only where a row's outcome is
        // Replaced.
        FolderItem work = item;
        // The lock first: locking clears the write bits too, and the lock is the reason to give.
        if (!m_job.Nolockcheck && work.Locked()) {
            m_itemFailure = ResultCodes::kFileLocked;
            // 2 is the "Stop" button and must reach the caller as it is; any other answer becomes
            // -1, which lets a group go on with the next item.
            return reportFailure(ResultCodes::kFileLocked, 0, work, remaining) == 2 ? 2 : -1;
        }
        if (!m_job.nopermcheck && FolderitemExt::MPermission(work, FolderitemExt::kWrite) == 0) {
            m_itemFailure = ResultCodes::kAccessDenied;
            return reportFailure(ResultCodes::kAccessDenied, 0, work, remaining) == 2 ? 2 : -1;
        }
        bool stamp = false;
        const int lastCommandIndex = int(m_commands.size()) - 1;
        for (int commandIndex = 0; commandIndex <= lastCommandIndex; ++commandIndex) {
            const std::optional<Command> command = m_commands.at(commandIndex);
            const Row* row = command ? &BatchCommandTable::rowOf(*command) : nullptr;
            // These commands get a step on the bar of a lone item; the others pass without one.
            if (row && (row->jpeg || row->command == Command::CreateIcon || row->command == Command::CreatePreviews))
                Showoneitemprogress(lastIndex, commandIndex, lastCommandIndex);
            // These handlers have shown their own alerts, so their Step is only translated into
            // the run's flags and no failure is reported again.
            if (row && row->outcome == Outcome::OwnAlerts) {
                const TembryBatchClass::Step step = row->command == Command::ShellScripts
                    ? m_job.shellScriptOn(work, remaining)
                    : row->command == Command::CreateIcon
                    ? m_job.cCreateIcon(work)
                    : row->command == Command::CreatePreviews
                    ? m_job.cCreatePreview(work, remaining)
                    : row->command == Command::SetQtUserdataFromTemplate
                    ? m_job.cQTUDtemplate(work, remaining)
                    : m_job.cIPTCtemplate(work, remaining, row->command == Command::SetIptcFromTemplate);
                if (step.failure != 0)
                    m_itemFailure = step.failure;
                m_itemChanged = m_itemChanged || step.changed;
                m_canceled = m_canceled || step.canceled;
                if (step.next == TembryBatchClass::Step::Stop)
                    return 2;
                if (step.next == TembryBatchClass::Step::EndItem) {
                    if (step.result != 0)
                        m_itemFailure = step.result;
                    // Leaves without the stamp below, unlike Done.
                    return step.result;
                }
                if (step.next == TembryBatchClass::Step::Done)
                    break;   // the item's other commands are skipped; its stamp is still set
            } else if (row) {
                bool quiet = false;   // "Continue" in the invisibility question: no report, no mark
                // Asked for each item anew, and not at all while the option key is held.
                if (row->command == Command::Invisible && m_job.askInvisible && m_job.isinvisble
                    && !KeyTracker::current().optionKey()) {
                    const int answer = askInvisibility(work, remaining);
                    // Cancel ends this item before the command runs and skips its remaining
                    // commands; in a group the next item follows.
                    if (answer != 2 && answer != 3) {
                        m_itemFailure = TembryBatchClass::kUserCanceled;
                        return 1;
                    }
                    quiet = answer == 3;
                }
                const int r = runCommand(*row, work, index);
                // "Continue" still carries the command out; a failure is kept for the result
                // without an alert, and neither the file manager's refresh nor the stamp follows.
                if (quiet) {
                    if (r == 0)
                        m_itemChanged = true;
                    else
                        m_itemFailure = r;
                } else if (r != 0) {
                    m_itemFailure = r;
                    if (reportFailure(r, row->source, work, remaining) == 2)
                        return 2;
                    // Leaves the loop, not the method, so a stamp earned by an earlier command is
                    // still set.
                    break;   // the item's other commands are skipped; it counts as done
                } else {
                    // Its handler does nothing but answer 0, so it must not count as a change; the
                    // refresh below is its whole effect.
                    if (row->command != Command::ChangePermission)
                        m_itemChanged = true;
                    // Handed out at once, so the caller learns of the replaced item even if a
                    // later command fails or throws.
                    if (row->outcome == Outcome::Replaced)
                        item = work;
                    if (row->outcome != Outcome::Quiet)
                        m_job.Finderupdate(work);
                    stamp = stamp || row->outcome == Outcome::FinderStamp;
                }
            }
            if (m_canceled || globalrunning::GCancel(false)) {
                m_canceled = true;
                break;
            }
            batchYield();
        }
        // Set once after the last command, however many of them asked for it.
        if (stamp)
            m_job.csetAttributechanged(work);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("BatchRun.FileExe"));
        m_itemFailure = ResultCodes::kIOError;
        return 0;
    }
}

// Without items to follow there is no "Continue", so the answer can then only lead to OK or
// Cancel.
int BatchRun::askInvisibility(const FolderItem& item, int remaining)
{
    const QString question = MacErrors::MreturnTextForErrNumber(kBatchInvisibleQuestion, 0, item);
    if (remaining <= 1)
        return MacErrors::Mdialog2(question, QStringLiteral("Cancel"), QStringLiteral("OK"), QString());
    return MacErrors::Mdialog2(question, QStringLiteral("Cancel"), QStringLiteral("OK"), QStringLiteral("Continue"));
}

// No default case, so a compiler's switch warning can point at a command added to the table but
// not here.
int BatchRun::runCommand(const Row& row, FolderItem& item, int index)
{
    TembryBatchClass& job = m_job;
    switch (row.command) {
    case Command::Lock: return job.csetlocked(item);
    case Command::SetStationary: return job.csetstationary(item);
    case Command::CustomIcon: return job.csetcustomicon(item);
    case Command::Invisible: return job.csetinvisble(item);
    case Command::ExtensionVisible: return job.csetExtensionvisible(item);
    case Command::ChangeLabel: return job.cSetFinderLabel(item);
    case Command::ChangeCreationDate: return job.ccreationdate(item);
    case Command::ChangeModificationDate: return job.cmodificationdate(item);
    case Command::ChangeAttributeDate: return job.cattributedate(item);
    case Command::ChangeAccessDate: return job.caccessdate(item);
    case Command::ChangeBackupdate: return job.cbackupdate(item);
    case Command::ChangeFileType: return job.cSetFileType(item);
    case Command::ChangeCreator: return job.csetcreator(item);
    case Command::SetApplication: return job.csetCustomapp(item);
    case Command::AddCustomIcon:
    case Command::AddIconFromScrap: return job.caddcustomicon3(item);
    case Command::RemoveCustomIcon: return job.cremoveCustomIcon(item);
    case Command::DeletePreviews: return job.cdeleteallpreviews(item);
    // index picks the name planned for this place, so it must be the place in the list planNames
    // was given.
    case Command::RenameObjects: return job.cfilerename(item, index);
    case Command::Extension: return job.cchangesuffix(item);
    case Command::ReduceToGrayscale:
    case Command::Rotate90Clockwise:
    case Command::Rotate180:
    case Command::Rotate90Counterclockwise:
    case Command::MirrorHorizontal:
    case Command::MirrorVertical:
    case Command::Transpose:
    case Command::Transverse: {
        // All eight share one handler and differ only in the table's values. A row without them
        // would throw here, which FileExe turns into kIOError.
        const BatchCommandTable::JpegTransformation& t = row.jpeg.value();
        return job.cjpegtransformation(item, t.rotation, t.mirrorHorizontal, t.mirrorVertical, t.transpose,
                                       t.transverse, t.greyscale);
    }
    case Command::ChangePermission:   // changes nothing: the item is only refreshed
    case Command::ShellScripts:       // these ask and report for themselves
    case Command::CreateIcon:
    case Command::CreatePreviews:
    case Command::SetIptcFromTemplate:
    case Command::ChangeIptcEncoding:
    case Command::SetQtUserdataFromTemplate: return 0;
    }
    return 0;
}

// FileExe compares the answer with 2, so "Stop" has to remain the second button.
int BatchRun::reportFailure(int error, int source, const FolderItem& item, int remaining)
{
    const QString text = MacErrors::MreturnTextForErrNumber(error, source, item);
    if (remaining <= 1)
        return MacErrors::Mdialog2(true, text, QStringLiteral("OK"), QString(), QString());
    return MacErrors::Mdialog2(true, text, QStringLiteral("Continue"), QStringLiteral("Stop"), QString());
}

// Realgroupinfo decides between group and single item here, where exec asks groupinfo.
void BatchRun::FileExeWOReturn()
{
    XZelmoArray* set = ItemSet::shared().rules();
    if (!set)
        return;
    if (set->Realgroupinfo()) {
        TembryAEModul::AESelectinFinderARR(set->arr(), 2);
        return;
    }
    const FolderItem item = set->currF();
    if (!item.isNil())
        TembryAEModul::AESelectinFinder(item, 2);
}

// Passes result through unchanged, so each exit can return it directly. It also serves exits that
// never started a bar.
int BatchRun::cleanUp(int result)
{
    ProgressModul::PRDeleteProgress();
    if (!m_job.FinderupdateArr.isEmpty())
        FolderitemExt::MAEUpdateFilesAndParent(m_job.FinderupdateArr);
    return result;
}

void BatchRun::ini(int lastIndex)
{
    ProgressModul::PRStartProgress(lastIndex + 1);
}

void BatchRun::update(int index)
{
    ProgressModul::PRUpdateProgress(index + 1);
}

// Does nothing in a group of several, where the bar counts items.
void BatchRun::Showoneitemprogress(int lastIndex, int commandIndex, int lastCommandIndex)
{
    if (lastIndex != 0)
        return;
    // The count is reset by FileExe, so the bar starts once per item, at its first command that
    // shows progress.
    if (m_job.singleprogresscount == 0) {
        m_job.singleprogresscount = 1;
        // ini adds one more: three commands give lastCommandIndex 2 and four steps, and update
        // shows 1 to 3 as they begin, so the bar is not full while the last is working.
        ini(lastCommandIndex + 1);
    }
    update(commandIndex);
}
