#pragma once

#include "platform/TempFile.h"

#include <QByteArray>
#include <QByteArrayView>

#include <functional>
#include <memory>
#include <sys/stat.h>

// The one way a file's data is replaced. The original is opened first (a symbolic link is
// followed: its target is replaced and the link stays) and is what the new data is read from;
// the new data go to a journalled temporary file beside it, which gets the original's owner
// (where allowed), mode, extended attributes and access lists, and is synced and renamed over
// it before the folder is synced. The creation date the program shows is kept by storing the
// old file's birth time in its sidecar when that holds none: the new file is a new inode.
class FileReplacement {
public:
    explicit FileReplacement(const QByteArray& path);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // 0, or the code of opening the original: kNotAFile for anything but a plain file.
    int status() const { return m_status; }
    // The file replaced: the path given with every link resolved.
    const QByteArray& target() const { return m_target; }
    // The original as it was opened, and its descriptor, to copy unchanged parts from.
    const struct stat& original() const { return m_original; }
    int originalFd() const { return m_source; }

    // The whole original, read once; a file larger than limit reads as nothing, as
    // BinaryStream::readWhole answers.
    int readAll(qint64 limit, QByteArray& bytes);

    // Appends to the new data.
    int write(QByteArrayView bytes);
    int copyFromOriginal(qint64 offset, qint64 length);

    // Regions of the original and of the new data written so far, for checks before commit;
    // a region past the end reads short.
    int readOriginal(qint64 offset, qint64 length, QByteArray& out) const;
    int readNew(qint64 offset, qint64 length, QByteArray& out);
    // How many bytes the new data hold so far.
    int newLength(qint64& length);

    // Drops what was written so far, temporary file and all; the next write starts anew.
    void discard() { m_temp.reset(); }

    // Puts the new data in place. Refused with kFileBusy, the original untouched, when the path
    // no longer leads to the file opened or that file changed since: the new data were made
    // from what is no longer there.
    int commit();
    // The same with a new sidecar for the file, made by makeSidecar once the attributes are kept
    // (the old birth time may have gone into the old sidecar): a kill at any moment leaves the
    // old data with the old sidecar or the new data with the new one. sidecarWritten tells
    // whether the sidecar went in; when it could not be made the data go in alone. 0 when the
    // data went in. kParamErr for a path through a link (its sidecar lies beside the link) or
    // without a journal of temporary files: the caller writes the sidecar after.
    int commitWithSidecar(const std::function<int(QByteArray& sidecar)>& makeSidecar, bool& sidecarWritten);
    // Whether commitWithSidecar can put the two in together; asked before the data are written.
    bool canCommitWithSidecar() const;

    // What a new file takes over from the one it replaces: owner (where allowed), extended
    // attributes and access lists, and the creation date shown (see above). The mode is the
    // caller's to set. 0 or a result code.
    static int keepAttributes(int fromFd, const QByteArray& fromPath, int toFd);

    // path with every link resolved; empty when it leads nowhere.
    static QByteArray resolvedPath(const QByteArray& path);
    // Whether path still leads to target, and target is still the file opened there as it was
    // opened (device, inode, size, modification time): only then may what was made from that
    // file take its place. A link pointed elsewhere, another file put at the name or a write
    // since is not what the new data were made from.
    static bool stillLeadsTo(const QByteArray& path, const QByteArray& target, const struct stat& opened);

private:
    int temp();
    // The checks and kept attributes before the new data go in; then the rename and folder sync.
    int readyToCommit();
    int putInPlace();
    bool unchanged() const;

    QByteArray m_given;
    QByteArray m_target;
    int m_source = -1;
    int m_status = 0;
    struct stat m_original {};
    std::unique_ptr<TempFile> m_temp;   // made at the first write
};
