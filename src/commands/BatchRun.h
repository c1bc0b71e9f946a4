#pragma once

#include "commands/BatchCommandTable.h"
#include "items/FolderItem.h"
#include "items/TemporaryFileJournal.h"

#include <QList>

#include <optional>

class TembryBatchClass;

// One run of a batch job over the current item set: every item when the set is shown as a
// group, else its current item; on each item the job's commands in order, each found in the
// command table once for the whole run, carried out by the job's handlers and followed by its
// row's outcome. The run owns the progress bar, the failure alerts and the stop keys.
class BatchRun {
public:
    explicit BatchRun(TembryBatchClass& job) : m_job(job) {}

    // The run, as TembryBatchClass::BatchExe answers it.
    int exec();
    bool someItemChanged() const { return m_changedAny; }

    // All commands on one item. remaining counts this item and those after it; index is its
    // place in the set and lastIndex the run's last (0 for a lone item). A rename replaces item.
    // 0 done (also past a reported failure), 2 the user stopped the job, -1 refused before any
    // command, 1 the invisibility question cancelled, or what a metadata command ended it with.
    int FileExe(FolderItem& item, int remaining, int index, int lastIndex);

    // The failure alert with the run's buttons: "OK" alone for the last or only item, else
    // "Continue" and "Stop". Answers the button pressed.
    static int reportFailure(int error, int source, const FolderItem& item, int remaining);

    // Selects the item set in the file manager ("Show in Finder" alone).
    void FileExeWOReturn();
    int cleanUp(int result);
    void ini(int lastIndex);
    void update(int index);
    // The bar of a lone item's commands (lastIndex 0): commands plus one steps.
    void Showoneitemprogress(int lastIndex, int commandIndex, int lastCommandIndex);

private:
    int loneRun();
    int groupRun();
    // The new names of the run's items, before the first rename, when the job renames; the
    // items then carry the look the plan took at each of them.
    void planNames(QList<FolderItem>& items);
    // The command of a row the runner carries out itself; 0 or a result code.
    int runCommand(const BatchCommandTable::Row& row, FolderItem& item, int index);
    // 1 "Cancel", 2 "OK", 3 "Continue": the question before an item is made invisible.
    int askInvisibility(const FolderItem& item, int remaining);

    TembryBatchClass& m_job;
    QList<std::optional<BatchCommandTable::Command>> m_commands;   // pcom, resolved once
    bool m_changedAny = false;
    bool m_itemChanged = false;
    int m_itemFailure = 0;
    bool m_canceled = false;
    bool m_renames = false;                    // the job renames: its moves are journalled by steps
    TemporaryFileJournal::MoveStep m_renameStep;
    qsizetype m_renameStepEnd = 0;             // the first item past the step
};
