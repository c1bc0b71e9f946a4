#pragma once

#include <QByteArray>
#include <QByteArrayView>

// A temporary file in the folder of the file it will become. It is removed on destruction
// unless committed; commit syncs it and renames it into place, so readers see either the old
// file or the whole new one. Once the program has a journal of its temporary files, each one
// is recorded there before it gets its name, so a start after a kill removes what was left.
class TempFile {
public:
    // The journal's own rewrites cannot be recorded in it.
    enum class Journalling { recorded, none };


    explicit TempFile(const QByteArray& targetPath, Journalling journalling = Journalling::recorded);
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // The journal every temporary file made from now on is recorded in; empty: none.
    static void setJournal(const QByteArray& journalPath);
    static QByteArray journal();
    // Whether a file name is one a temporary file is given.
    static bool isTemporaryName(QByteArrayView name);

    // 0, or the result code of making the file; one of recording it (a full or read-only
    // support folder) when it could not be recorded, and so was not made.
    int status() const { return m_status; }
    int fd() const { return m_fd; }
    const QByteArray& path() const { return m_path; }

    int write(const QByteArray& bytes);
    // Mode bits the finished file gets (default: 0666 less the umask).
    void setMode(unsigned mode)
    {
        m_mode = mode;
        m_modeSet = true;
        m_synced = false;
    }
    // Gives the file its mode and syncs it, the first half of commit: a caller that looks once
    // more before the rename does this first, and commit then only renames.
    int sync();
    // Replaces the target (replace true) or refuses with -48 when it exists.
    int commit(bool replace = true);

private:
    void makeRecorded(const QByteArray& folder);
    void forget();

    QByteArray m_target;
    QByteArray m_path;
    QByteArray m_journal;        // where the file is recorded, while it is
    int m_fd = -1;
    int m_status = 0;
    unsigned m_mode = 0;
    bool m_modeSet = false;
    bool m_synced = false;
    bool m_committed = false;
};
