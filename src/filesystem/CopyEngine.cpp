/*
 * Copies, moves, duplicates, aliases or trashes a list of items. McopyTo thins the list and
 * settles on one state; the move pass hands items that only a copy can bring over to the copy
 * pass, and copyStep copies what is left once name conflicts are answered. The passes share a Run
 * that refers to McopyTo's own list, so what they remove is gone for later steps and for the
 * caller. An item being replaced is renamed aside and deleted only after the new one has its name.
 */
#include "filesystem/CopyEngine.h"

#include "filesystem/FinderCommands.h"
#include "filesystem/FolderitemExt2.h"
#include "filesystem/ItemRights.h"
#include "filesystem/TrashAndDelete.h"
#include "formats/ResultCodes.h"
#include "foundation/Exc.h"
#include "foundation/MacErrors.h"
#include "foundation/globalrunning.h"
#include "desktop/KeyTracker.h"

#include <QFile>
#include <QRandomGenerator>

namespace FolderitemExt {

namespace {

// The texts stand as the program has always shown them, quotation marks included.
const QString kPlacedInItself = QStringLiteral("The object '<name>' can't be placed in itself.");
const QString kDestinationMissing = QStringLiteral(
    "The destination folder could not be located. May be it was deleted or moved. Press 'refresh\" to update the current view.");
const QString kVolumeLocked = QStringLiteral("The destination volume is locked");
const QString kNoFolderPermission = QStringLiteral("You have not the required permission for the destination folder.");
const QString kNotFound = QStringLiteral("The file '<name>' could not be found. Maybe it was moved.");
const QString kTrashNoPermission = QStringLiteral(
    "The item '<name> can not be moved to the Trash, because you have not the required permission.");
const QString kTrashLocked = QStringLiteral("The item '<name> can not be moved to the Trash, because it is locked.");
const QString kNoMovePermission = QStringLiteral(
    "The item \"<name>\" could not be moved, because you have not the required permission.");
const QString kNoReplacePermission = QStringLiteral(
    "The item '<name>' could not be replaced, because you have not the required permission.");
const QString kProtected = QStringLiteral("The object '<name>' can't be replaced. It is protected or on a protected volume.");
const QString kOwnedByFolder = QStringLiteral("A folder can not be replaced by an item which is owned by the folder.");
const QString kFolderByFile = QStringLiteral("\rThe folder '<name>' may not be replaced by a file with the similar name.");
const QString kFileByFolder = QStringLiteral("The file '<name>' may not be replaced by a folder with the similar name.");
const QString kByAlias = QStringLiteral("The item '<name>' may not be replaced by an alias with the similar name.");
const QString kReplace = QStringLiteral(
    "There is already an object with the name \"<name>\" in this spot. Would you like to replace it?");
const QString kReplaceFailed = QStringLiteral("The item '<name>' can't be replaced because of an unknown error.");
const QString kMoveFailed = QStringLiteral("The item '<name>' could not be moved because of an unknown error.");

constexpr int kDeleteOperation = 1;
constexpr int kCopyOperation = 2;
constexpr int kMaxNameBytes = 255;
// Bounds each search for a free name: random names get up to 1000 tries, numbered ones end at n =
// 999.
constexpr int kMaxTries = 1000;

// Button numbers in the order in which the texts are passed to Mdialog2; "Stop" is second in each
// dialog here.
enum Answer { kFirst = 1, kStop = 2, kThird = 3 };
// What a run ended by the user answers, apart from -1, a check that refused the whole operation.
constexpr int kStopped = kUserCanceled;

QString named(const QString& text, const FolderItem& item)
{
    return MacErrors::MreturnDialogwithFName(text, item);
}

// "Continue" (or no answer) goes on; true when the user chose "Stop".
bool askStops(const QString& text, const FolderItem& item)
{
    return MacErrors::Mdialog2(named(text, item), QStringLiteral("Continue"), QStringLiteral("Stop"), QString())
        == kStop;
}

// A package that is a directory counts as a folder here, although Mdirectory turns it away.
bool isFolder(const FolderItem& item)
{
    return FolderitemExt2::FSExists(item) && item.Directory();
}

// The prefix and a 32-bit number in hex, at most eight digits. The name may still be taken, so
// callers try again on kDuplicateName.
QString randomName(const char* prefix)
{
    return QLatin1String(prefix) + QString::number(QRandomGenerator::global()->generate(), 16);
}

// The old item moves out of the way under a hidden name in its folder, so it can come back.
int setAside(const FolderItem& existing, FolderItem& aside)
{
    // Only a taken name leads to another try. After success aside stands for the item under its
    // hidden name, which is needed both to delete it and to bring it back.
    for (int i = 0; i < kMaxTries; ++i) {
        const int error = existing.renameTo(randomName(".pendrimory-old-"), &aside);
        if (error != ResultCodes::kDuplicateName)
            return error;
    }
    return ResultCodes::kDuplicateName;
}

// After the new item took its place, the old one goes. When it cannot, what is left of it
// stays set aside (nothing of the user's is lost) and the user hears why and where it is: the
// item under the old name is the new, intact one. True when the user chose "Stop".
bool removeSetAside(const FolderItem& aside)
{
    FolderItem failed;
    const int error = FSDeleteDirectory(aside, failed, false, false);
    if (error == 0)
        return false;
    const QString text = MacErrors::MreturnTextForErrNumber(error, kDeleteOperation, aside) + QLatin1Char('\r') + aside.path();
    return MacErrors::Mdialog2(text, QStringLiteral("Continue"), QStringLiteral("Stop"), QString()) == kStop;
}

// "name copy.ext", "name copy 2.ext", ... cut so the name keeps within 255 bytes.
QString copyName(const QString& name, int n, bool folder)
{
    // Only a dot after the first character starts an extension. With n = 2 "a.tar.gz" becomes
    // "a.tar copy 2.gz" and ".profile" becomes ".profile copy 2"; a folder "v1.2" becomes "v1.2
    // copy 2".
    const qsizetype dot = folder ? -1 : name.lastIndexOf(QLatin1Char('.'));
    QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString mark = n == 1 ? QStringLiteral(" copy") : QStringLiteral(" copy %1").arg(n);
    // Only the stem is shortened, and the size is counted in encoded bytes, not characters. An
    // ASCII name of 255 bytes ending in ".txt" would grow to 260 with " copy", so its stem loses
    // five letters.
    while (!stem.isEmpty() && QFile::encodeName(stem + mark + extension).size() > kMaxNameBytes)
        stem.chop(1);
    return stem + mark + extension;
}

// A new item made whole under a hidden name, then swapped in: the old one steps aside, the new
// one takes its name, and only then is the old one removed; any failure puts it back.
int replaceWithCopy(const FolderItem& item, const FolderItem& existing, bool& stopped)
{
    // The new item is built in the folder of the old one, so the swap needs only renames within
    // one folder.
    const FolderItem folder = existing.Parent();
    FolderItem fresh;
    int error = ResultCodes::kDuplicateName;
    for (int i = 0; i < kMaxTries && error == ResultCodes::kDuplicateName; ++i) {
        fresh = folder.TrueChild(randomName(".pendrimory-new-"));
        error = item.CopyTo(fresh);
    }
    if (error != 0)
        return error;
    FolderItem failed;
    FolderItem aside;
    // If this fails the old item still has its name, and only the new copy has to go.
    if ((error = setAside(existing, aside)) != 0) {
        FSDeleteDirectory(fresh, failed, false, false);
        return error;
    }
    // The old name is free now. If the new item can't take it, the old one gets it back before the
    // copy is deleted.
    if ((error = fresh.renameTo(existing.Name())) != 0) {
        aside.renameTo(existing.Name());
        FSDeleteDirectory(fresh, failed, false, false);
        return error;
    }
    // The new item is in place, so the result is 0 even when the old one can't be deleted; stopped
    // only says that no further items are wanted.
    stopped = removeSetAside(aside);
    return 0;
}

// One item of the copy step; replace: the user answered "Replace" for this item's name.
int copyOne(int state, const FolderItem& destination, const FolderItem& item, bool replace, bool& stopped)
{
    if (!FolderitemExt2::FSExists(item))
        return ResultCodes::kFileNotFound;
    // A duplicate is made beside its original, so destination isn't used and may be nil.
    const FolderItem folder = state == kDuplicate ? item.Parent() : destination;
    const FolderItem target = folder.TrueChild(item.Name());
    if (target.isNil())
        return ResultCodes::kDirNotFound;
    // Only kCopyInto respects a taken name: it replaces when the user agreed and otherwise reports
    // the duplicate. The other states look for a free name below.
    if (state == kCopyInto && target.Exists())
        return replace ? replaceWithCopy(item, target, stopped) : ResultCodes::kDuplicateName;
    const bool isDirectory = item.Directory();
    // A duplicate starts at "a copy.txt". An unchecked copy first tries "a.txt" itself and takes
    // "a copy.txt", then "a copy 2.txt", only on kDuplicateName. kCopyInto makes a single try, so
    // a name taken since the check above is reported and not avoided.
    for (int n = state == kDuplicate ? 1 : 0; n < kMaxTries; ++n) {
        const FolderItem candidate = n == 0 ? target : folder.TrueChild(copyName(item.Name(), n, isDirectory));
        const int error = item.CopyTo(candidate);
        if (error != ResultCodes::kDuplicateName || state == kCopyInto)
            return error;
    }
    return ResultCodes::kDuplicateName;
}

// The name conflict checks shared by the move and the copy pass: true when a message was
// shown; stop then tells whether the user chose "Stop".
bool conflictRefused(const FolderItem& item, const FolderItem& existing, bool& stop)
{
    const bool itemIsFolder = isFolder(item);
    const bool existingIsFolder = isFolder(existing);
    const struct {
        bool applies;
        const QString& text;
        const FolderItem& subject;
    } refusals[] = {
        {existing.Locked(), kProtected, existing},
        {FolderitemExt2::IsFmyParent(item, existing), kOwnedByFolder, existing},
        {!itemIsFolder && existingIsFolder, kFolderByFile, item},
        {itemIsFolder && !existingIsFolder, kFileByFolder, item},
        {item.Alias() && !existing.Alias(), kByAlias, item},
    };
    // The first rule that applies gives the message, so their order matters: a file meeting a
    // locked folder is told that the folder is protected, not that a file may not replace it.
    for (const auto& refusal : refusals) {
        if (refusal.applies) {
            stop = askStops(refusal.text, refusal.subject);
            return true;
        }
    }
    return false;
}

// Answer 1 replaces and 2 ends the whole run; callers take anything else as "Not replace" and skip
// the item.
int askReplace(const FolderItem& existing)
{
    return MacErrors::Mdialog2(named(kReplace, existing), QStringLiteral("Replace"), QStringLiteral("Stop"),
                              QStringLiteral("Not replace"));
}

// Tells whether destination is the folder that holds the item. Node numbers are compared only
// after the volumes match, since they mean nothing across volumes.
bool liesDirectlyIn(const FolderItem& item, const FolderItem& destination)
{
    if (item.MacVRefNum() != destination.MacVRefNum())
        return false;
    if (destination.MacDirID() == 1)
        return item.MacDirID() == 2;
    // The item's MacDirID is matched with the destination's own node number. An item without a
    // grandparent is never matched here.
    return !item.Parent().Parent().isNil() && item.MacDirID() == destination.nodeID();
}

// Holds references to McopyTo's parameters and its marker, so a Run must not outlive that call.
// The marker ends up in the text reported for an exception.
struct Run {
    const FolderItem& destination;
    QList<FolderItem>& items;
    // Items to be copied because they can't be moved; McopyTo fills in the first ones and the move
    // pass adds to them.
    QList<FolderItem> copyList;
    QList<FolderItem> replacing;   // answered "Replace", in the move or the copy pass
    int& marker;
};

// A failed item doesn't end the run unless the user says so, but the first error is what comes
// back: results of 0, kFileNotFound and 0 give kFileNotFound.
int copyStep(int state, const FolderItem& destination, const QList<FolderItem>& items, const QList<FolderItem>& replacing)
{
    int first = 0;
    for (const FolderItem& item : items) {
        // Asked before each item; items already copied stay where they are.
        if (globalrunning::GCancel(false))
            return kStopped;
        bool stopped = false;
        const int error = copyOne(state, destination, item, replacing.contains(item), stopped);
        if (stopped)
            return kStopped;
        if (error == 0)
            continue;
        if (first == 0)
            first = error;
        if (MacErrors::Mdialog2(MacErrors::MreturnTextForErrNumber(error, kCopyOperation, item),
                               QStringLiteral("Continue"), QStringLiteral("Stop"), QString()) == kStop)
            return kStopped;
    }
    return first;
}

// Returns kStopped after "Stop", else 0.
int movePass(Run& run)
{
    // Runs from the end because removeAt(i) then shifts only items already dealt with.
    for (qsizetype i = run.items.size() - 1; i >= 0; --i) {
        if (globalrunning::GCancel(false))
            break;
        run.marker = 41;
        const FolderItem item = run.items[i];
        // Moving takes the item out of its present folder, so the owner right is asked for; the
        // copy pass is content with reading.
        if (MPermission(item, kOwner) == 0) {
            if (askStops(kNoMovePermission, item))
                return kStopped;
            continue;
        }
        run.marker = 42;
        const FolderItem existing = run.destination.TrueChild(item.Name());
        FolderItem aside;
        if (FolderitemExt2::FSExists(existing)) {
            bool stop = false;
            if (conflictRefused(item, existing, stop)) {
                if (stop)
                    return kStopped;
                continue;
            }
            const int answer = askReplace(existing);
            if (answer == kStop)
                return kStopped;
            if (answer != kFirst)
                continue;
            // The old item must give up its name before the move. If it can't, nothing has changed
            // yet and the item is skipped.
            if (setAside(existing, aside) != 0) {
                if (askStops(kReplaceFailed, existing))
                    return kStopped;
                continue;
            }
        }
        run.marker = 45;
        const int error = FSMoveObject(item, run.destination);
        run.marker = 46;
        // aside is nil unless an old item was renamed. After a failed move it gets its name back
        // even if a copy follows, because replaceWithCopy expects to find the old item under that
        // name.
        if (!aside.isNil()) {
            if (error != 0)
                aside.renameTo(existing.Name());
            else if (removeSetAside(aside))
                return kStopped;
        }
        // A volume border or a missing right can stop a move and still allow a copy, so these two
        // errors show no message and pass the item on.
        if (error == ResultCodes::kCrossVolume || error == ResultCodes::kAccessDenied) {
            run.copyList.append(item);
            run.items.removeAt(i);
            if (!aside.isNil())
                run.replacing << item;   // the copy pass does not ask again
        } else if (error != 0) {
            const QString text = QStringLiteral("+++") + named(kMoveFailed, item) + QStringLiteral(" (")
                + QString::number(error) + QLatin1Char(')');
            if (MacErrors::Mdialog2(text, QStringLiteral("Continue"), QStringLiteral("Stop"), QString()) == kStop)
                return kStopped;
            break;
        }
    }
    return 0;
}

// Returns kStopped after "Stop", else 0. An item that reaches the copy step with a taken name was
// answered "Replace".
int copyPass(Run& run)
{
    for (qsizetype i = run.items.size() - 1; i >= 0; --i) {
        // The list is settled from the end. With five items and a cancel at i = 2, items 0 to 2
        // are removed, while 3 and 4 have been decided and stay.
        if (globalrunning::GCancel(false)) {
            // A cancel copies nothing the user was not asked about.
            run.items.remove(0, i + 1);
            break;
        }
        const FolderItem item = run.items[i];
        if (MPermission(item, kRead) == 0) {
            if (askStops(kNoMovePermission, item))
                return kStopped;
            run.items.removeAt(i);
            continue;
        }
        const FolderItem existing = run.destination.TrueChild(item.Name());
        // Staying in the list is what marks an item for copying; a free name needs no question.
        if (!FolderitemExt2::FSExists(existing))
            continue;
        bool stop = false;
        // Comes before the look at earlier answers, so a "Replace" given in the move pass doesn't
        // override a missing write permission on the old item.
        if (MPermission(existing, kWrite) == 0) {
            stop = askStops(kNoReplacePermission, existing);
        } else if (run.replacing.contains(item)) {
            continue;
        } else if (!conflictRefused(item, existing, stop)) {
            const int answer = askReplace(existing);
            if (answer == kStop)
                return kStopped;
            if (answer == kFirst) {
                // copyStep looks the item up in this list to learn that it may replace.
                run.replacing << item;
                continue;
            }
        }
        if (stop)
            return kStopped;
        // Reached after a message that the user let pass or after "Not replace": the item is left
        // out and the run goes on.
        run.items.removeAt(i);
    }
    return 0;
}

QString idListOf(const QList<FolderItem>& items)
{
    QString list;
    for (const FolderItem& item : items)
        list += dirIDEntry(item);
    return list;
}

}

// Changes the caller's list: refused, missing and skipped items are taken out of it. A result of
// -1 means that the operation was refused or that nothing was left to do.
int McopyTo(const FolderItem& destination, QList<FolderItem>& items, int context, int mode)
{
    int marker = 0;
    try {
        if (items.isEmpty())
            return 0;
        // Built before anything is removed, so that each item is tested against the full
        // selection.
        const QString idList = idListOf(items);
        // An item inside another given item travels with that one.
        for (qsizetype i = items.size() - 1; i >= 0; --i) {
            if (MAmIinDirID(idList, items[i]))
                items.removeAt(i);
        }
        // A destination inside a given item can't take part in the operation. Each item is then
        // named and dropped, and the emptied list gives -1 below.
        const bool destinationInside = !destination.isNil() && MAmIinDirID(idList, destination);
        for (qsizetype i = items.size() - 1; i >= 0 && destinationInside; --i) {
            const bool stop = askStops(kPlacedInItself, items[i]);
            items.removeAt(i);
            if (stop)
                return kStopped;
        }
        if (items.isEmpty())
            return -1;
        // These two modes don't use destination, which may therefore be nil.
        if (mode != kDuplicate && mode != kMoveToTrash) {
            if (!FolderitemExt2::FSExists(destination)) {
                MacErrors::Mdialog1(kDestinationMissing, 1, 0, 0);
                return -1;
            }
            if (!isFolder(destination))
                return -1;
        }
        marker = 1;
        int state = mode;
        if (mode == kChooseByKeys) {
            const KeyTracker& keys = KeyTracker::current();
            // Option and command together make aliases, option alone copies, and anything else
            // moves, command alone included.
            state = keys.optionKey() && keys.commandKey() ? kMakeAliases : keys.optionKey() ? kCopyInto : kMoveInto;
        }
        // In a folder that can be written but not read, existing names can't be checked. The
        // unchecked copy skips both passes and avoids taken names by numbering.
        if (state != kDuplicate && state != kMoveToTrash && MPermission(destination, kRead) == 0
            && MPermission(destination, kWrite) == 1)
            state = kCopyUnchecked;

        // run.items is the same list as items, so changes on either side are seen by both.
        Run run{destination, items, {}, {}, marker};
        if (state != kMoveToTrash) {
            if (state != kDuplicate) {
                // One item that is the destination itself, by name, folder and volume, refuses the
                // whole operation.
                for (const FolderItem& item : items) {
                    if (item.Name().compare(destination.Name(), Qt::CaseInsensitive) == 0
                        && item.MacDirID() == destination.MacDirID() && item.MacVRefNum() == destination.MacVRefNum())
                        return -1;
                }
            }
            QList<FolderItem> targets;
            // Duplicates land in the folders of their originals, so each of those must be
            // writable; one locked folder refuses all items.
            if (state == kDuplicate) {
                for (const FolderItem& item : items)
                    targets << item.Parent();
            } else {
                targets << destination;
            }
            for (const FolderItem& folder : targets) {
                if (!FolderitemExt2::FSExists(folder))
                    continue;
                if (folder.Locked()) {
                    MacErrors::Mdialog1(kVolumeLocked, 1, 0, 0);
                    return -1;
                }
                if (MPermission(folder, kWrite) == 0) {
                    MacErrors::Mdialog1(kNoFolderPermission, 1, 0, 0);
                    return -1;
                }
            }
            if (state == kMoveInto || state == kCopyInto) {
                for (qsizetype i = items.size() - 1; i >= 0; --i) {
                    if (!liesDirectlyIn(items[i], destination))
                        continue;
                    if (state == kMoveInto) {
                        items.removeAt(i);   // already there
                    } else {
                        // One item copied into its own folder switches the whole run to the
                        // unchecked copy, so "a.txt" yields "a copy.txt" instead of an offer to
                        // replace it with itself.
                        state = kCopyUnchecked;
                        break;
                    }
                }
            }
            if (items.isEmpty())
                return -1;
            for (qsizetype i = items.size() - 1; i >= 0; --i) {
                if (!FolderitemExt2::FSExists(items[i])) {
                    const bool stop = askStops(kNotFound, items[i]);
                    if (stop)
                        return kStopped;
                    items.removeAt(i);
                } else if (state == kMoveInto
                           && (items[i].MacVRefNum() != destination.MacVRefNum() || items[i].Locked())) {
                    // Another volume, or a locked item: copied instead of moved.
                    run.copyList.append(items[i]);
                    items.removeAt(i);
                }
            }
        } else {
            for (qsizetype i = items.size() - 1; i >= 0; --i) {
                // An item that is already gone needs no message on the way to the Trash.
                if (!FolderitemExt2::FSExists(items[i])) {
                    items.removeAt(i);
                    continue;
                }
                const QString text = MPermission(items[i], kOwner) == 0 ? kTrashNoPermission
                    : items[i].Locked()                                  ? kTrashLocked
                                                                         : QString();
                if (text.isEmpty())
                    continue;
                if (askStops(text, items[i]))
                    return kStopped;
                items.removeAt(i);
            }
        }
        marker = 4;
        if (state == kMoveInto && movePass(run) != 0)
            return kStopped;
        if (state == kCopyInto || (state == kMoveInto && !run.copyList.isEmpty())) {
            if (state == kMoveInto) {
                state = kCopyInto;
                // The passes read the list through run.items, so this assignment hands them the
                // items to copy. The loops that collected these ran from the end, so their order
                // may differ from the caller's.
                items = run.copyList;
            }
            marker = 6;
            if (copyPass(run) != 0)
                return kStopped;
        }
        switch (state) {
        case kMoveInto:
            // Reached only when no item was left for copying; otherwise the state is kCopyInto by
            // now.
            return 0;
        case kMakeAliases:
            return McopyToMakeAlias(destination, items);
        case kMoveToTrash:
            return MMoveToTrash(items, context);
        case kDuplicate:
            return copyStep(kDuplicate, {}, items, {});
        default:
            // Serves kCopyInto and kCopyUnchecked; only the first looks at the "Replace" answers.
            return copyStep(state, destination, items, run.replacing);
        }
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("copyto parameter: ") + QString::number(marker));
        return ResultCodes::kIOError;
    }
}

// Runs the copy step without McopyTo's checks. With no "Replace" answers passed, a taken name
// under kCopyInto is reported as a duplicate and the existing item is kept.
int McopyToEXEC(int state, const FolderItem& destination, const QList<FolderItem>& items, bool flag, int context)
{
    Q_UNUSED(flag);
    Q_UNUSED(context);
    try {
        return copyStep(state, destination, items, {});
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("McopyToEXEC"));
        return ResultCodes::kIOError;
    }
}

int FSMoveObject(const FolderItem& item, const FolderItem& folder)
{
    try {
        // A missing item and a missing folder give the same code, so callers can't tell which one
        // it was.
        if (!FolderitemExt2::FSExists(item) || !FolderitemExt2::FSExists(folder))
            return ResultCodes::kFileNotFound;
        return item.moveTo(folder);
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("FSMoveObject"));
        return ResultCodes::kIOError;
    }
}

int McopyToMakeAlias(const FolderItem& destination, const QList<FolderItem>& items)
{
    try {
        if (!FolderitemExt2::FSExists(destination))
            return 0;
        for (const FolderItem& item : items) {
            if (!FolderitemExt2::FSExists(item))
                continue;
            int error = ResultCodes::kDuplicateName;
            // The mark goes behind the whole name, extension included: "a.txt alias", then "a.txt
            // alias 2". Only kDuplicateName leads to the next number.
            for (int n = 1; n < kMaxTries && error == ResultCodes::kDuplicateName; ++n) {
                const QString name = n == 1 ? item.Name() + QStringLiteral(" alias")
                                            : item.Name() + QStringLiteral(" alias %1").arg(n);
                error = item.makeAliasAt(destination.TrueChild(name));
            }
            // Errors are shown item by item and the loop goes on, so the 0 below doesn't mean that
            // each alias was made.
            if (error != 0)
                MAEErrorMessage(MacErrors::MreturnTextForErrNumber(error, 0, item), error);
        }
        return 0;
    } catch (...) {
        Exc::MR(std::current_exception(), QStringLiteral("McopyToMakeAlias"));
        return ResultCodes::kIOError;
    }
}

}
