/*
 * Writes the data and the sidecar completely under temporary names, then brings each to its final
 * name with a rename. Both entry points run the same steps on a short-lived object and differ in
 * which rename comes first and in whether an existing file may be replaced. Preparation has to
 * succeed before either rename, since it makes the temporary sidecar and, where there is a
 * journal, records the move. Flags set after each finished step tell the destructor what to remove
 * or forget.
 */
#include "items/ItemCreation.h"

#include "formats/ResultCodes.h"
#include "items/FileWrites.h"
#include "items/FolderItem.h"
#include "items/HiddenList.h"
#include "items/ItemSnapshot.h"
#include "items/NativePaths.h"
#include "items/Sidecar.h"
#include "items/TempFile.h"
#include "items/TemporaryFileJournal.h"

#include <cerrno>
#include <cstdio>
#include <sys/stat.h>

namespace {

// Compares the object at the path itself, a link not followed; false when nothing is there. It
// keeps the destructor from removing a file that has since taken the sidecar's name.
bool isNode(const QByteArray& path, const struct stat& node)
{
    struct stat now {};
    return ::lstat(path.constData(), &now) == 0 && now.st_dev == node.st_dev && now.st_ino == node.st_ino;
}

// The steps of one creation; the move's record lives from the first rename to the last step.
class Creation {
public:
    Creation(const QByteArray& path, const ItemCreation::Contents& contents)
        : m_path(path)
        , m_sidecarPath(Sidecar::pathOf(path))
        , m_contents(contents)
        , m_temp(path)
    {
    }
    ~Creation()
    {
        // Given up before the data moved: the new sidecar goes with the temporary file.
        if (m_sidecarMade && !m_dataMoved) {
            if (m_sidecarMoved && isNode(m_sidecarPath, m_sidecar))
                ::unlink(m_sidecarPath.constData());
            else
                ::unlink(m_tempSidecar.constData());
        }
        if (m_recorded)
            TemporaryFileJournal(m_journal).forgetMoves({m_move});
    }
    Creation(const Creation&) = delete;
    Creation& operator=(const Creation&) = delete;

    int run(bool replace)
    {
        if (m_contents.sidecar.isEmpty() || m_sidecarPath.isEmpty())
            return ResultCodes::kParamErr;
        if (!replace) {
            // A "._name" that is no sidecar is somebody's file: never replaced.
            MacMetadata old;
            // A sidecar that reads without error does not stop the creation: moveSidecar later
            // renames over it.
            if (const int error = Sidecar::read(m_path, old); error != 0)
                return error == ResultCodes::kDamagedFork ? ResultCodes::kDuplicateName : error;
        }
        if (const int error = prepare(); error != 0)
            return error;
        const ItemSnapshot::AfterWrite afterWrite(m_sidecarPath);
        if (replace) {
            if (const int error = moveData(true); error != 0)
                return error;
            if (const int error = moveSidecar(); error != 0)
                return error;
        } else {
            if (const int error = moveSidecar(); error != 0)
                return error;
            // If this fails, the sidecar already has its final name; m_dataMoved is still false,
            // so the destructor removes it there.
            if (const int error = moveData(false); error != 0)
                return error;
        }
        const QByteArray folder = NativePaths::folderOf(m_path);
        if (m_contents.hidden) {
            if (const int error = HiddenList::set(folder, NativePaths::baseNameOf(m_path), true); error != 0)
                return error;
        }
        if (m_contents.folderFlags != 0) {
            const FolderItem holder = FolderItem::fromNativePath(folder);
            // Flags are only added: a folder at 0x0400 given 0x2000 ends at 0x2400.
            if (const int error = holder.setFinderFlags(holder.finderFlags() | m_contents.folderFlags); error != 0)
                return error;
        }
        // The renames change the folder, not the files, so it is synced after them. An error from
        // here on down the steps since the renames leaves the new item in place.
        return FileWrites::syncFolder(folder);
    }

private:
    // The data and the sidecar made under temporary names, the move recorded.
    int prepare()
    {
        if (const int error = m_temp.write(m_contents.data); error != 0)
            return error;
        struct stat data {};
        if (::fstat(m_temp.fd(), &data) != 0)
            return ResultCodes::fromErrno(errno);
        // Named after the temporary data file, so a temporary "T" has its sidecar at "._T".
        m_tempSidecar = Sidecar::pathOf(m_temp.path());
        {
            TempFile sidecar(m_tempSidecar);
            if (const int error = sidecar.write(m_contents.sidecar); error != 0)
                return error;
            if (const int error = sidecar.commit(false); error != 0)
                return error;
        }
        // Set before the lstat, so that a failure there still has the destructor remove the file.
        m_sidecarMade = true;
        // A rename keeps the inode, so this identifies the sidecar under either name.
        if (::lstat(m_tempSidecar.constData(), &m_sidecar) != 0)
            return ResultCodes::fromErrno(errno);
        m_journal = TempFile::journal();
        if (m_journal.isEmpty())
            return 0;
        m_move.device = data.st_dev;
        m_move.inode = data.st_ino;
        m_move.path = m_temp.path();
        m_move.target = m_path;
        m_move.sidecarInode = m_sidecar.st_ino;
        m_move.hidden = m_contents.hidden;
        m_move.folderFlags = m_contents.folderFlags;
        // Recorded while both files still have their temporary names; a failure here stops run
        // before any rename.
        if (const int error = TemporaryFileJournal(m_journal).recordMoves({m_move}); error != 0)
            return error;
        m_recorded = true;
        return 0;
    }

    int moveData(bool replace)
    {
        if (const int error = m_temp.commit(replace); error != 0)
            return error;
        // From here the destructor leaves the sidecar alone, as it belongs to data already in
        // place.
        m_dataMoved = true;
        return 0;
    }

    int moveSidecar()
    {
        if (::rename(m_tempSidecar.constData(), m_sidecarPath.constData()) != 0)
            return ResultCodes::fromErrno(errno);
        m_sidecarMoved = true;
        return 0;
    }

    QByteArray m_path;
    QByteArray m_sidecarPath;
    // A reference: the caller's contents must outlive this object.
    const ItemCreation::Contents& m_contents;
    TempFile m_temp;
    QByteArray m_tempSidecar;
    struct stat m_sidecar {};
    QByteArray m_journal;
    TemporaryFileJournal::Entry m_move;
    bool m_sidecarMade = false;
    bool m_sidecarMoved = false;
    bool m_dataMoved = false;
    bool m_recorded = false;
};

}

namespace ItemCreation {

int create(const QByteArray& path, const Contents& contents)
{
    // The temporary object is destroyed before the caller gets the result, so cleanup is done by
    // then.
    return Creation(path, contents).run(false);
}

int replace(const QByteArray& path, const Contents& contents)
{
    return Creation(path, contents).run(true);
}

}
