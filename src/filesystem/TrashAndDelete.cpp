/*
 * Moves items to the Trash, deletes them for good, locks them and empties resource forks,
 * answering with result codes. MMoveToTrash tries each item through MAEMotoTrashEXEC and asks the
 * user after a failure; a chosen delete goes to FSDeleteDirectory, which hands the tree to
 * TreeDeletion. That class comes back to FFSpDelete for each single removal. Each function catches
 * exceptions, reports them through Exc::MR and answers kIOError.
 */
#include "filesystem/TrashAndDelete.h"

#include "filesystem/FinderCommands.h"
#include "filesystem/FolderitemExt2.h"
#include "filesystem/TreeDeletion.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "foundation/globalrunning.h"
#include "items/HiddenList.h"
#include "desktop/KeyTracker.h"
#include "items/MacMetadata.h"
#include "items/Trash.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>

namespace FolderitemExt {

namespace {

constexpr int kTrashOperation = 5;
// Errors for which deleting at once would fail the same way.
constexpr std::array<int, 6> kNoDeleteOffer = {-5000, -45, -47, -49, -54, -61};

}

int MMoveToTrash(const QList<FolderItem>& items, int context)
{
    Q_UNUSED(context);
    try {
        // Once set, this holds for the rest of the list: later items that the user chooses to
        // delete are unlocked as well.
        bool unlock = false;
        for (const FolderItem& item : items) {
            // Missing items and volumes are passed over without a question and do not change the
            // result.
            if (!FolderitemExt2::FSExists(item) || item.isVolume())
                continue;
            QString msg;
            const int error = MAEMotoTrashEXEC(item, msg);
            if (error != 0) {
                const QString text = MacErrors::MreturnTextForErrNumber(error, kTrashOperation, item);
                if (std::find(kNoDeleteOffer.begin(), kNoDeleteOffer.end(), error) != kNoDeleteOffer.end()) {
                    if (MacErrors::Mdialog2(text, QStringLiteral("Continue"), QStringLiteral("Stop"), QString()) == 2)
                        return kUserCanceled;
                } else {
                    // Answers follow the button order: 1 deletes and 2 stops the whole run,
                    // leaving earlier items moved or deleted. Any other answer leaves this item
                    // and goes on with the next.
                    const int answer = MacErrors::Mdialog2(text, QStringLiteral("Delete"), QStringLiteral("Stop"),
                                                          QStringLiteral("Continue"));
                    if (answer == 2)
                        return kUserCanceled;
                    if (answer == 1) {
                        // The key is read after the alert has closed, so it must still be down at
                        // that moment.
                        if (KeyTracker::current().optionKey())
                            unlock = true;
                        FolderItem failed;
                        if (const int deleted = FSDeleteDirectory(item, failed, unlock, false); deleted != 0) {
                            const QString why = MacErrors::MreturnTextForErrNumber(deleted, kTrashOperation, item);
                            if (MacErrors::Mdialog2(why, QStringLiteral("Continue"), QStringLiteral("Stop"), QString()) == 2)
                                return kUserCanceled;
                        }
                    }
                }
            }
            // Pending events such as repaints are handled between items, while clicks and keys
            // stay queued, so user input cannot start a second run in the middle of this one.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        // Failures passed over with "Continue" also end here, so 0 does not mean that every item
        // is gone.
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MMoveToTrash"));
        return ResultCodes::kIOError;
    }
}

int MAEMotoTrashEXEC(const FolderItem& item, QString& msg)
{
    try {
        int error = Trash::current().moveToTrash(item);
        // On success msg is left as the caller passed it.
        if (error != 0)
            MAEGetErrorMessage(msg, error);
        return error;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MAEMotoTrashEXEC"));
        return ResultCodes::kIOError;
    }
}

int FSDeleteDirectory(const FolderItem& item, FolderItem& failed, bool unlock, bool travel)
{
    Q_UNUSED(travel);
    try {
        // Each folder's hidden-names list is written once, not once per item.
        HiddenList::Batch hiddenNames;
        // The nil test comes first, so a snapshot and a volume number are asked of a real item
        // only. The volume number is the measure for the whole tree: TreeDeletion refuses to empty
        // a folder whose number differs from it.
        const FolderItem top = item.isNil() ? item : item.withSnapshot();
        return TreeDeletion(unlock, top.isNil() ? 0 : top.MacVRefNum()).run(top, failed);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FSDeleteDirectory"));
        return ResultCodes::kIOError;
    }
}

// Removes this one item and does not look inside a folder; TreeDeletion deletes the children first
// and calls this for the folder afterwards.
int FFSpDelete(const FolderItem& item, bool unlock)
{
    try {
        if (!FolderitemExt2::FSExists(item))
            return ResultCodes::kFileNotFound;
        if (item.isVolume())
            return 0;
        // A failed unlock returns before Delete is tried, so the item stays. Without unlock, a
        // locked item goes to Delete as it is and that call's code is the answer.
        if (unlock && item.Locked()) {
            if (const int error = item.setLocked(false); error != 0)
                return error;
        }
        return item.Delete();
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FFSpDelete"));
        return ResultCodes::kIOError;
    }
}

int FSLock(const FolderItem& item)
{
    try {
        // For a volume 0 means that nothing was done, not that it is now locked; FSUnLock answers
        // the same way.
        if (item.isVolume())
            return 0;
        return item.setLocked(true);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FSLock"));
        return ResultCodes::kIOError;
    }
}

int FSUnLock(const FolderItem& item)
{
    try {
        if (item.isVolume())
            return 0;
        return item.setLocked(false);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FSUnLock"));
        return ResultCodes::kIOError;
    }
}

int MdeleteResourceFork(const FolderItem& item)
{
    try {
        if (!FolderitemExt2::FSExists(item))
            return ResultCodes::kFileNotFound;
        // The fork goes first: if emptying it fails, the function returns with the custom-icon
        // flag still as it was.
        if (const int error = item.setResourceForkBytes({}); error != 0)
            return error;
        // Without its fork the custom icon is gone; the label and other flags stay.
        item.setFinderFlags(item.finderFlags() & ~MacMetadata::kCustomIconFlag);
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("MdeleteResourceFork"));
        return ResultCodes::kIOError;
    }
}

}
