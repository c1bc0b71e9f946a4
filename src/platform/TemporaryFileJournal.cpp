/*
 * Remembers temporary files on disk so that a later sweep can delete those left behind. Changes
 * read the whole list, alter it in memory and write it back through a temporary file, so a reader
 * meets the old journal or the new one. Device and inode are kept with the path because a path
 * alone cannot tell whether it still names the same file.
 */
#include "platform/TemporaryFileJournal.h"

#include "formats/ResultCodes.h"
#include "platform/FolderItem.h"
#include "platform/TempFile.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace {

// One line a file: device, inode and the path in hex, since a path may hold any byte but NUL.
QByteArray journalLineOf(const TemporaryFileJournal::Entry& entry)
{
    // Device 5, inode 42 and path "/a" give "5 42 2f61"; hex also keeps spaces and newlines in a
    // path from breaking the line format.
    return QByteArray::number(static_cast<qulonglong>(entry.device)) + ' ' +
           QByteArray::number(static_cast<qulonglong>(entry.inode)) + ' ' + entry.path.toHex() + '\n';
}

}

QList<TemporaryFileJournal::Entry> TemporaryFileJournal::entries() const
{
    QList<Entry> found;
    QFile file(QString::fromLocal8Bit(m_journal));
    if (!file.open(QIODevice::ReadOnly))
        return found;
    // A line cut by a crash fails to parse and is skipped, never guessed at.
    for (const QByteArray& line : file.readAll().split('\n')) {
        const QList<QByteArray> parts = line.split(' ');
        // The empty piece after the final newline drops out here too.
        if (parts.size() != 3)
            continue;
        bool deviceOk = false;
        bool inodeOk = false;
        Entry entry;
        entry.device = static_cast<dev_t>(parts[0].toULongLong(&deviceOk));
        entry.inode = static_cast<ino_t>(parts[1].toULongLong(&inodeOk));
        entry.path = QByteArray::fromHex(parts[2]);
        if (deviceOk && inodeOk && entry.path.startsWith('/'))
            found << entry;
    }
    return found;
}

int TemporaryFileJournal::write(const QList<Entry>& entries)
{
    // An empty list is stored as no journal at all, and one already gone counts as success.
    if (entries.isEmpty()) {
        if (::unlink(m_journal.constData()) != 0 && errno != ENOENT)
            return ResultCodes::fromErrno(errno);
        return 0;
    }
    QByteArray bytes;
    for (const Entry& entry : entries)
        bytes += journalLineOf(entry);
    TempFile temp(m_journal);
    temp.setMode(0600);
    if (const int error = temp.write(bytes); error != 0)
        return error;
    return temp.commit();
}

int TemporaryFileJournal::record(const QByteArray& path, dev_t device, ino_t inode)
{
    QList<Entry> all = entries();
    for (const Entry& e : all) {
        // Only an exact repeat is skipped. The same path with another inode gets an entry of its
        // own, and sweep() later tells them apart.
        if (e.path == path && e.device == device && e.inode == inode)
            return 0;
    }
    all << Entry{device, inode, path};
    return write(all);
}

// Takes the identity from file but records it under path, which may differ: a rename within one
// filesystem keeps device and inode. lstat looks at a link itself, not its target.
int TemporaryFileJournal::recordFileAt(const QByteArray& path, const QByteArray& file)
{
    struct stat status {};
    if (::lstat(file.constData(), &status) != 0)
        return ResultCodes::fromErrno(errno);
    return record(path, status.st_dev, status.st_ino);
}

int TemporaryFileJournal::forget(const QByteArray& path)
{
    QList<Entry> all = entries();
    // Drops every entry for the path, whatever its inode, and leaves the journal untouched when
    // there is none.
    if (all.removeIf([&](const Entry& e) { return e.path == path; }) == 0)
        return 0;
    return write(all);
}

int TemporaryFileJournal::sweep()
{
    int removed = 0;
    QList<Entry> left;
    for (const Entry& entry : entries()) {
        struct stat status {};
        if (::lstat(entry.path.constData(), &status) != 0) {
            if (errno != ENOENT)
                left << entry;   // not reachable now: kept for a later start
            continue;
        }
        // If inode 42 was recorded and the path now holds inode 57, the file stays and only the
        // entry goes.
        if (!S_ISREG(status.st_mode) || status.st_dev != entry.device || status.st_ino != entry.inode)
            continue;   // somebody else's now, or already removed through another entry
        if (FolderItem::fromNativePath(entry.path).Delete() == 0)
            ++removed;
        else
            left << entry;
    }
    // Entries removed, vanished or replaced are missing from left and so forgotten; when none
    // remain, the journal itself goes.
    write(left);
    return removed;
}
