#pragma once

#include "items/FolderItem.h"
#include "items/ItemIdentity.h"
#include "items/TempFile.h"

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
// An item a job picked (FolderItem::picked) is opened only while its path still leads to the
// object picked, and a link is followed only when the item was picked as a link.
class FileReplacement {
public:
    explicit FileReplacement(const QByteArray& path, const ItemIdentity& picked = {});
    explicit FileReplacement(const FolderItem& item) : FileReplacement(item.nativePath(), item.picked()) {}
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // 0, or the code of opening the original: kNotAFile for anything but a plain file, kFileBusy
    // for a picked item whose path leads elsewhere now.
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

    // Puts the new data in place. Refused with kFileBusy, the original untouched and the new
    // data dropped, when the path no longer leads to the file opened or that file changed
    // since: the new data were made from what is no longer there. The last look is taken right
    // before the rename, after everything else the commit does.
    int commit();
    // The same with a new sidecar for the file, made by makeSidecar once the attributes are kept
    // (the old birth time may have gone into the old sidecar): a kill at any moment leaves the
    // old data with the old sidecar or the new data with the new one. sidecarWritten tells
    // whether the sidecar went in; when it could not be made the data go in alone. 0 when the
    // data went in. kParamErr for a path through a link (its sidecar lies beside the link),
    // without a journal of temporary files, or for a name that leaves no room for a sidecar:
    // the caller writes the sidecar after.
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
    // opened (device, inode, size, modification and change times), and path itself is still
    // what was picked: only then may what was made from that file take its place. A link
    // pointed elsewhere, another file or a link put at the name or a write since is not what
    // the new data were made from.
    static bool stillLeadsTo(const QByteArray& path, const ItemIdentity& picked, const QByteArray& target,
                             const struct stat& opened);

    // The file path leads to, opened for reading as a replacement opens it: target gets the
    // path with every link resolved and opened the file's status. A link is followed only for
    // an item not picked or picked as a link; kFileBusy for one that is no longer what was
    // picked. The descriptor, or -1 with the result code in error.
    static int openOriginal(const QByteArray& path, const ItemIdentity& picked, QByteArray& target,
                            struct stat& opened, int& error);

private:
    int temp();
    // The checks and kept attributes before the new data go in; then the sync, the last look,
    // the rename and the folder sync.
    int readyToCommit();
    int putInPlace();
    bool unchanged() const;

    QByteArray m_given;
    ItemIdentity m_picked;
    QByteArray m_target;
    int m_source = -1;
    int m_status = 0;
    struct stat m_original {};
    std::unique_ptr<TempFile> m_temp;   // made at the first write
};
