#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>

#include <sys/types.h>

#include <cstdint>
#include <utility>

class ItemSnapshot;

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
        // A move through a temporary name: the item stands there between its two renames.
        QByteArray via;
        // Finder flags the folder holding the target gets once the item stands there (a folder's
        // icon file brings the folder its custom-icon flag); 0 for none.
        std::uint16_t folderFlags = 0;

        bool isMove() const { return !target.isEmpty(); }
    };

    explicit TemporaryFileJournal(const QByteArray& journalPath) : m_journal(journalPath) {}

    // Result codes; the journal file is replaced whole and synced before they answer. A path
    // may be recorded with several files: each of them at that path is ours to remove.
    int record(const QByteArray& path, dev_t device, ino_t inode);
    // Records path with the file now at file, which an exchange is about to move there.
    int recordFileAt(const QByteArray& path, const QByteArray& file);
    int forget(const QByteArray& path);
    // Records moves (their device, inode, path, target, sidecar, hidden and via), before
    // anything of them moves: all in one write. The records name this process.
    int recordMoves(const QList<Entry>& moves);
    // Forgets this process's records of those moves, in one write.
    int forgetMoves(const QList<Entry>& moves);
    QList<Entry> entries() const;
    // Removes each recorded file (and its sidecar) that is still the file recorded, and puts
    // the sidecar and .hidden line of each recorded move beside the item, where it is now; but
    // for the records of another copy still running. Drops the records it settled, and the
    // journal's own rewrite a kill cut short. Answers how many files went.
    int sweep();
    // Where a rewrite of the journal at journalPath stands until it is renamed over it.
    static QByteArray rewritePathOf(const QByteArray& journalPath);
    // Whether this thread is in the middle of a journal change: what that change writes (a
    // folder's .hidden list a removal rewrites) cannot wait for the journal it holds.
    static bool heldByThisThread();

    // The journal this process's renames and moves record in; empty (the default) for none.
    static void setShared(const QByteArray& journalPath);
    static QByteArray shared();

    // The moves of a batch of renames, recorded in the shared journal ahead, a step at a time:
    // one write before the step's first rename and one after its last, where each item with
    // bookkeeping would take two of its own. While a step lives on this thread, a move it
    // holds as it stands (the same item, sidecar and .hidden line) is not recorded again; one
    // that changed since is recorded on its own as before.
    class MoveStep {
    public:
        MoveStep() = default;
        ~MoveStep();   // forgets the step's records
        MoveStep(const MoveStep&) = delete;
        MoveStep& operator=(const MoveStep&) = delete;
        // A move of the item at from to to and, when a folder listing saw the item, that look
        // (nullptr for none).
        struct Planned {
            QByteArray from;
            QByteArray to;
            const ItemSnapshot* seen = nullptr;
        };
        // Records the moves; those without a sidecar or .hidden line need no record. A move
        // whose item's listed look still holds (the program has written nothing that concerns
        // it since) is recorded as the listing saw it, without looking again. 0 or the result
        // code: without the record each move records itself, and so does one whose own look
        // before it renames finds the item changed since.
        int record(const QList<Planned>& moves);
        // Forgets the records now.
        void end();
        static bool holds(const Entry& move);

    private:

        QByteArray m_journal;
        QHash<QByteArray, Entry> m_moves;   // by the item's path
        QByteArray m_previous;              // the journal before the step's record
        QByteArray m_written;               // and with it
        MoveStep* m_outer = nullptr;
        bool m_open = false;
    };

private:
    QList<Entry> read() const;
    int add(const Entry& entry);
    // before and after: the journal's bytes as read (the lines it could parse) and as written.
    int addAll(const QList<Entry>& entries, QByteArray* before = nullptr, QByteArray* after = nullptr);
    // Puts previous back while the journal still holds written; false when it changed since.
    bool restoreIfUnchanged(const QByteArray& written, const QByteArray& previous);
    int write(const QList<Entry>& entries);
    int writeBytes(const QByteArray& bytes);

    QByteArray m_journal;
};
