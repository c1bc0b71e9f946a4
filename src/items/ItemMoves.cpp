#include "items/ItemMoves.h"

#include "formats/ResultCodes.h"
#include "items/HiddenList.h"
#include "items/ItemSnapshot.h"
#include "items/NativePaths.h"
#include "items/Sidecar.h"
#include "items/TemporaryFileJournal.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using NativePaths::baseNameOf;
using NativePaths::folderOf;

namespace ItemMoves {

namespace {

bool exists(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0;
}

// Whether a sidecar file lies at the path (a folder of that name is no sidecar).
bool isStaleSidecar(const QByteArray& sidecarPath)
{
    struct stat info {};
    return !sidecarPath.isEmpty() && ::lstat(sidecarPath.constData(), &info) == 0 && S_ISREG(info.st_mode);
}

// What goes along with the item: its sidecar (with the inode a record names it by) and its
// .hidden line.
struct Bookkeeping {
    QByteArray sidecar;   // "" without one
    ino_t sidecarInode = 0;
    bool hidden = false;

    bool any() const { return !sidecar.isEmpty() || hidden; }
};

Bookkeeping bookkeepingOf(const QByteArray& from)
{
    Bookkeeping found;
    const QByteArray sidecar = Sidecar::pathOf(from);
    struct stat status {};
    if (!sidecar.isEmpty() && ::lstat(sidecar.constData(), &status) == 0) {
        found.sidecar = sidecar;
        found.sidecarInode = status.st_ino;
    }
    found.hidden = HiddenList::contains(folderOf(from), baseNameOf(from));
    return found;
}

// A move recorded in the shared journal while it is under way: the renames that follow are
// several, and a start after a kill between them finishes the move or takes it back. A move a
// step of the batch recorded already, as it stands, is not recorded again.
class JournalledMove {
public:
    JournalledMove(const QByteArray& from, const QByteArray& to, const QByteArray& via = {})
        : m_journal(TemporaryFileJournal::shared())
        , m_from(from)
        , m_to(to)
        , m_via(via)
    {
    }
    ~JournalledMove()
    {
        if (m_recorded)
            TemporaryFileJournal(m_journal).forgetMoves({m_move});
    }
    JournalledMove(const JournalledMove&) = delete;
    JournalledMove& operator=(const JournalledMove&) = delete;

    // item: what a look at from found.
    int record(const Bookkeeping& bookkeeping, const Look& item)
    {
        if (m_journal.isEmpty())
            return 0;   // no support folder to keep a journal in
        TemporaryFileJournal::Entry move;
        move.device = item.device;
        move.inode = item.inode;
        move.path = m_from;
        move.target = m_to;
        move.via = m_via;
        move.sidecarInode = bookkeeping.sidecarInode;
        move.hidden = bookkeeping.hidden;
        if (TemporaryFileJournal::MoveStep::holds(move))
            return 0;
        if (const int error = TemporaryFileJournal(m_journal).recordMoves({move}); error != 0)
            return error;
        m_move = move;
        m_recorded = true;
        return 0;
    }
    // The move could not be finished nor taken back: the record stays for the next start.
    void keep() { m_recorded = false; }

private:
    QByteArray m_journal;
    QByteArray m_from;
    QByteArray m_to;
    QByteArray m_via;
    TemporaryFileJournal::Entry m_move;
    bool m_recorded = false;
};

// A rename that never replaces. Where the file system cannot refuse to replace (some network
// and FUSE ones answer RENAME_NOREPLACE with EINVAL), a hard link, which fails on a taken name,
// and the old name's removal stand in; a folder cannot be linked and keeps the first answer.
int renameNoReplace(const QByteArray& from, const QByteArray& to)
{
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return 0;
    const int refused = errno;
    if (refused != EINVAL && refused != ENOSYS && refused != EOPNOTSUPP)
        return ResultCodes::fromErrno(refused);
    if (::link(from.constData(), to.constData()) != 0)
        return errno == EEXIST ? ResultCodes::kDuplicateName : ResultCodes::fromErrno(refused);
    if (::unlink(from.constData()) != 0) {
        const int error = errno;
        ::unlink(to.constData());
        return ResultCodes::fromErrno(error);
    }
    return 0;
}

// The renames of one move (newSidecar: the sidecar path of to), its bookkeeping found and
// journalled by the caller. The item's bookkeeping must go with it: an item that moved without
// it loses its metadata, and a later item of the old name would inherit it.
int moveRecorded(const QByteArray& from, const QByteArray& to, const QByteArray& newSidecar, const Bookkeeping& bookkeeping)
{
    const bool hasSidecar = !bookkeeping.sidecar.isEmpty();
    if (const int error = renameNoReplace(from, to); error != 0)
        return error;
    const auto undoItem = [&] { renameNoReplace(to, from); };
    // A stale sidecar at the new name belongs to no item and is replaced.
    if (hasSidecar && ::rename(bookkeeping.sidecar.constData(), newSidecar.constData()) != 0) {
        const int error = ResultCodes::fromErrno(errno);
        undoItem();
        return error;
    }
    const auto undoSidecar = [&] {
        if (hasSidecar)
            ::rename(newSidecar.constData(), bookkeeping.sidecar.constData());
    };
    if (bookkeeping.hidden) {
        if (const int error = HiddenList::set(folderOf(to), baseNameOf(to), true); error != 0) {
            undoSidecar();
            undoItem();
            return error;
        }
        if (const int error = HiddenList::set(folderOf(from), baseNameOf(from), false); error != 0) {
            HiddenList::set(folderOf(to), baseNameOf(to), false);
            undoSidecar();
            undoItem();
            return error;
        }
    }
    return 0;
}

// Refusals made before anything moves: "._" + a name near the limit cannot be made, and a
// stale sidecar at the new name (newSidecar) goes first.
int prepare(const QByteArray& to, const QByteArray& newSidecar, const Bookkeeping& bookkeeping)
{
    if (!bookkeeping.sidecar.isEmpty() && !Sidecar::fitsBeside(to))
        return ResultCodes::kBadName;
    // Without a sidecar of its own the item would take over a stale one's comment, label and
    // lock: such a leftover belongs to no item and goes, before the item comes, so that a kill
    // never leaves the item beside it. With an item of that name it is that item's own.
    if (bookkeeping.sidecar.isEmpty() && isStaleSidecar(newSidecar) && !exists(to)
        && ::unlink(newSidecar.constData()) != 0 && errno != ENOENT)
        return ResultCodes::fromErrno(errno);
    return 0;
}

}

int look(const QByteArray& path, Look& found)
{
    struct stat item {};
    if (::lstat(path.constData(), &item) != 0)
        return ResultCodes::fromErrno(errno);
    found.device = item.st_dev;
    found.inode = item.st_ino;
    found.folder = S_ISDIR(item.st_mode);
    return 0;
}

int move(const QByteArray& from, const QByteArray& to)
{
    Look item;
    if (const int error = look(from, item); error != 0)
        return error;
    return move(from, to, item);
}

int move(const QByteArray& from, const QByteArray& to, const Look& item)
{
    // A moved folder takes every item inside along; a file changes only its own two names.
    const QByteArray changed = item.folder ? QByteArray() : from;
    const ItemSnapshot::AfterWrite afterWrite(changed, changed.isEmpty() ? changed : to);
    const Bookkeeping bookkeeping = bookkeepingOf(from);
    const QByteArray newSidecar = Sidecar::pathOf(to);
    if (const int error = prepare(to, newSidecar, bookkeeping); error != 0)
        return error;
    JournalledMove journalled(from, to);
    if (bookkeeping.any()) {
        if (const int error = journalled.record(bookkeeping, item); error != 0)
            return error;
    }
    return moveRecorded(from, to, newSidecar, bookkeeping);
}

int moveThroughTemporary(const QByteArray& from, const QByteArray& to)
{
    const ItemSnapshot::AfterWrite afterWrite;
    Look item;
    if (const int error = look(from, item); error != 0)
        return error;
    const QByteArray folder = folderOf(from);
    const Bookkeeping bookkeeping = bookkeepingOf(from);
    const QByteArray newSidecar = Sidecar::pathOf(to);
    if (const int error = prepare(to, newSidecar, bookkeeping); error != 0)
        return error;
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QByteArray temporary = NativePaths::join(
            folder, ".pendrimory-rename-" + QByteArray::number(::getpid()) + '-' + QByteArray::number(attempt));
        if (exists(temporary) || exists(Sidecar::pathOf(temporary)))
            continue;
        // Recorded always, also without bookkeeping: the item itself is under a name of ours
        // between the two renames.
        JournalledMove journalled(from, to, temporary);
        if (const int error = journalled.record(bookkeeping, item); error != 0)
            return error;
        const int error = moveRecorded(from, temporary, Sidecar::pathOf(temporary), bookkeeping);
        if (error == ResultCodes::kDuplicateName)
            continue;   // taken since it was looked at
        if (error != 0)
            return error;
        Bookkeeping carried = bookkeeping;
        if (!carried.sidecar.isEmpty())
            carried.sidecar = Sidecar::pathOf(temporary);
        const int moved = moveRecorded(temporary, to, newSidecar, carried);
        if (moved != 0 && moveRecorded(temporary, from, Sidecar::pathOf(from), carried) != 0)
            journalled.keep();
        return moved;
    }
    return ResultCodes::kDuplicateName;
}

bool sameEntry(const QByteArray& a, const QByteArray& b)
{
    struct statx first {};
    struct statx second {};
    return ::statx(AT_FDCWD, a.constData(), AT_SYMLINK_NOFOLLOW, STATX_INO, &first) == 0
           && ::statx(AT_FDCWD, b.constData(), AT_SYMLINK_NOFOLLOW, STATX_INO, &second) == 0
           && first.stx_ino == second.stx_ino && first.stx_dev_major == second.stx_dev_major
           && first.stx_dev_minor == second.stx_dev_minor;
}

}
