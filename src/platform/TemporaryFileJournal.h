#pragma once

#include <QByteArray>
#include <QList>

#include <sys/types.h>

// The temporary files this program made beside the user's files and has not removed yet, each
// with its device and inode, and the moves of items with a sidecar under way, kept in a small
// file. A start after a crash removes those files, and only those: a file that took such a name
// since is somebody else's and stays; a move cut short is finished or taken back, so the item
// and its sidecar end under one name. Copies of the program running side by side share the
// journal: a lock beside it keeps their changes apart, and a sweep leaves the records of a copy
// still running alone.
class TemporaryFileJournal {
public:
    struct Entry {
        dev_t device = 0;
        ino_t inode = 0;
        QByteArray path;
        pid_t owner = 0;   // the process that recorded it; 0 for records that name none
        // A move: the item (inode) goes from path to target, its sidecar (sidecarInode, 0 for
        // none) along beside it, and its .hidden line when hidden.
        QByteArray target;
        ino_t sidecarInode = 0;
        bool hidden = false;

        bool isMove() const { return !target.isEmpty(); }
    };

    explicit TemporaryFileJournal(const QByteArray& journalPath) : m_journal(journalPath) {}

    // Result codes; the journal file is replaced whole and synced before they answer. A path
    // may be recorded with several files: each of them at that path is ours to remove.
    int record(const QByteArray& path, dev_t device, ino_t inode);
    // Records path with the file now at file, which an exchange is about to move there.
    int recordFileAt(const QByteArray& path, const QByteArray& file);
    int forget(const QByteArray& path);
    // Records the move of the item at from to to, before anything of it moves.
    int recordMove(const QByteArray& from, const QByteArray& to, ino_t sidecarInode, bool hidden);
    int forgetMove(const QByteArray& from, const QByteArray& to);
    QList<Entry> entries() const;
    // Removes each recorded file (and its sidecar) that is still the file recorded, and puts
    // the sidecar and .hidden line of each recorded move beside the item, where it is now; but
    // for the records of another copy still running. Drops the records it settled. Answers how
    // many files went.
    int sweep();
    // Whether this thread is in the middle of a journal change: what that change writes (a
    // folder's .hidden list a removal rewrites) cannot wait for the journal it holds.
    static bool heldByThisThread();

    // The journal this process's renames and moves record in; empty (the default) for none.
    static void setShared(const QByteArray& journalPath);
    static QByteArray shared();

private:
    QList<Entry> read() const;
    int add(const Entry& entry);
    int write(const QList<Entry>& entries);

    QByteArray m_journal;
};
