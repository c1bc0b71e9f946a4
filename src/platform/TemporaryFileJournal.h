#pragma once

#include <QByteArray>
#include <QList>

#include <sys/types.h>

// The temporary files this program made beside the user's files and has not removed yet, each
// with its device and inode, kept in a small file. A start after a crash removes those files,
// and only those: a file that took such a name since is somebody else's and stays. Copies of
// the program running side by side share the journal: a lock beside it keeps their changes
// apart, and a sweep leaves the files of a copy still running alone.
class TemporaryFileJournal {
public:
    struct Entry {
        dev_t device = 0;
        ino_t inode = 0;
        QByteArray path;
        pid_t owner = 0;   // the process that recorded it; 0 for records that name none
    };

    explicit TemporaryFileJournal(const QByteArray& journalPath) : m_journal(journalPath) {}

    // Result codes; the journal file is replaced whole and synced before they answer. A path
    // may be recorded with several files: each of them at that path is ours to remove.
    int record(const QByteArray& path, dev_t device, ino_t inode);
    // Records path with the file now at file, which an exchange is about to move there.
    int recordFileAt(const QByteArray& path, const QByteArray& file);
    int forget(const QByteArray& path);
    QList<Entry> entries() const;
    // Removes each recorded file (and its sidecar) that is still the file recorded, but for
    // those of another copy still running, and drops their records. Answers how many went.
    int sweep();
    // Whether this thread is in the middle of a journal change: what that change writes (a
    // folder's .hidden list a removal rewrites) cannot wait for the journal it holds.
    static bool heldByThisThread();

private:
    QList<Entry> read() const;
    int write(const QList<Entry>& entries);

    QByteArray m_journal;
};
