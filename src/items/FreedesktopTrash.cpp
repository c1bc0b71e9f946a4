#include "items/FreedesktopTrash.h"

#include "formats/ResultCodes.h"
#include "items/HiddenList.h"
#include "items/ItemSnapshot.h"
#include "items/NativePaths.h"
#include "items/Sidecar.h"
#include "items/TempFile.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using NativePaths::baseNameOf;
using NativePaths::folderOf;

namespace {

constexpr qsizetype kNameMax = 255;
constexpr char kInfoSuffix[] = ".trashinfo";
constexpr int kMaxTries = 10000;

// The mount a folder lies on; bind mounts of one disk count apart, as rename sees them.
bool mountOf(const QByteArray& folder, quint64& mount)
{
    struct statx info {};
    if (::statx(AT_FDCWD, folder.constData(), 0, STATX_MNT_ID, &info) != 0)
        return false;
    mount = (info.stx_mask & STATX_MNT_ID) ? info.stx_mnt_id
                                           : (quint64(info.stx_dev_major) << 32 | info.stx_dev_minor);
    return true;
}

// The topmost folder above path on the same mount.
QByteArray topDirOf(const QByteArray& folder)
{
    quint64 mount = 0;
    if (!mountOf(folder, mount))
        return {};
    QByteArray top = folder;
    while (top != "/") {
        const QByteArray up = folderOf(top);
        quint64 upMount = 0;
        if (!mountOf(up, upMount) || upMount != mount)
            break;
        top = up;
    }
    return top;
}

// Makes each missing folder of path with mode 0700; an existing one must be a real folder.
int makeFolders(const QByteArray& path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) == 0)
        return S_ISDIR(info.st_mode) ? 0 : ResultCodes::kDirNotFound;
    if (errno != ENOENT)
        return ResultCodes::fromErrno(errno);
    if (path != "/") {
        if (const int error = makeFolders(folderOf(path)); error != 0)
            return error;
    }
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return ResultCodes::fromErrno(errno);
    return 0;
}

// A volume's trash folder is refused unless it is our own real folder: a link planted there by
// another user must not receive our files.
int checkOwnFolder(const QByteArray& path)
{
    struct stat info {};
    if (::lstat(path.constData(), &info) != 0) {
        if (errno != ENOENT)
            return ResultCodes::fromErrno(errno);
        if (::mkdir(path.constData(), 0700) != 0)
            return ResultCodes::fromErrno(errno);
        return 0;
    }
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid())
        return ResultCodes::kAccessDenied;
    return 0;
}

// The name cut back (at a character's first byte) so that a number, ".trashinfo" and, for an
// item with a sidecar, the sidecar's "._" still fit.
QByteArray trashNameBase(const QByteArray& name, qsizetype prefix)
{
    const qsizetype room = kNameMax - qsizetype(sizeof kInfoSuffix - 1) - 6 - prefix;
    if (name.size() <= room)
        return name;
    qsizetype cut = room;
    while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
        --cut;
    return name.left(cut);
}

QByteArray trashInfo(const QByteArray& recordedPath, const QDateTime& deleted)
{
    return "[Trash Info]\nPath=" + recordedPath.toPercentEncoding("/")
        + "\nDeletionDate=" + deleted.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toLatin1() + '\n';
}

// The path of an item's sidecar; the path may be relative to a volume's top folder.
QByteArray recordedSidecarPath(const QByteArray& recorded)
{
    const qsizetype slash = recorded.lastIndexOf('/');
    return recorded.left(slash + 1) + "._" + recorded.mid(slash + 1);
}

// The .trashinfo goes in first, never over another one: it reserves the name.
int reserveName(const QByteArray& infoPath, const QByteArray& text)
{
    TempFile infoFile(infoPath);
    infoFile.setMode(0600);
    if (const int error = infoFile.write(text); error != 0)
        return error;
    return infoFile.commit(false);
}

}

QByteArray FreedesktopTrash::homeTrashPath()
{
    QByteArray dataHome = qgetenv("XDG_DATA_HOME");
    if (!dataHome.startsWith('/')) {
        const QByteArray home = qgetenv("HOME");
        if (!home.startsWith('/'))
            return {};
        dataHome = home + "/.local/share";
    }
    while (dataHome.size() > 1 && dataHome.endsWith('/'))
        dataHome.chop(1);
    return dataHome + "/Trash";
}

QByteArray FreedesktopTrash::volumeTrashPath(const QByteArray& topDir)
{
    const QByteArray top = topDir == "/" ? QByteArray() : topDir;
    const QByteArray uid = QByteArray::number(::geteuid());
    // A shared ".Trash" the administrator made counts only as a real sticky folder, never a link.
    struct stat shared {};
    if (::lstat((top + "/.Trash").constData(), &shared) == 0 && S_ISDIR(shared.st_mode) && (shared.st_mode & S_ISVTX))
        return top + "/.Trash/" + uid;
    return top + "/.Trash-" + uid;
}

int FreedesktopTrash::moveToTrash(const FolderItem& item)
{
    if (item.currentSnapshot())
        return moveToTrash(item.withoutSnapshot());
    // A trashed folder takes every item inside along.
    const ItemSnapshot::AfterWrite afterWrite;
    if (item.isNil() || !item.Exists())
        return ResultCodes::kFileNotFound;
    if (item.isVolume())
        return ResultCodes::kAccessDenied;
    const QByteArray home = homeTrashPath();
    if (home.isEmpty())
        return ResultCodes::kDirNotFound;
    // The data home is made first, so a missing one never sends files elsewhere.
    if (const int error = makeFolders(folderOf(home)); error != 0)
        return error;
    // The item's folder as it really is: a linked folder may lie on another volume.
    char resolved[PATH_MAX];
    if (!::realpath(folderOf(item.nativePath()).constData(), resolved))
        return ResultCodes::fromErrno(errno);
    const QByteArray folder(resolved);
    const FolderItem real = FolderItem::fromNativePath(folder + '/' + baseNameOf(item.nativePath()));
    quint64 homeMount = 0;
    quint64 itemMount = 0;
    if (!mountOf(folderOf(home), homeMount) || !mountOf(folder, itemMount))
        return ResultCodes::kFileNotFound;
    if (homeMount == itemMount)
        return moveInto(home, {}, real);
    const QByteArray top = topDirOf(folder);
    if (top.isEmpty())
        return ResultCodes::kFileNotFound;
    return moveInto(volumeTrashPath(top), top, real);
}

int FreedesktopTrash::moveInto(const QByteArray& trashFolder, const QByteArray& topDir, const FolderItem& item)
{
    const QByteArray path = item.nativePath();
    if (item.isNil() || !item.Exists())
        return ResultCodes::kFileNotFound;
    if (const int error = topDir.isEmpty() ? makeFolders(trashFolder) : checkOwnFolder(trashFolder); error != 0)
        return error;
    const QByteArray files = trashFolder + "/files";
    const QByteArray info = trashFolder + "/info";
    for (const QByteArray& folder : {files, info}) {
        if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
            return ResultCodes::fromErrno(errno);
    }

    QByteArray recorded = path;
    if (!topDir.isEmpty())
        recorded = path.mid(topDir == "/" ? 1 : topDir.size() + 1);
    const QDateTime deleted = clock();
    const QByteArray text = trashInfo(recorded, deleted);
    // The sidecar is a trashed item of its own, so a file manager shows and restores it beside
    // its item instead of an entry without information.
    const QByteArray sidecar = Sidecar::pathOf(path);
    struct stat ignored {};
    const bool hasSidecar = !sidecar.isEmpty() && ::lstat(sidecar.constData(), &ignored) == 0;
    const QByteArray sidecarText = hasSidecar ? trashInfo(recordedSidecarPath(recorded), deleted) : QByteArray();

    const QByteArray base = trashNameBase(baseNameOf(path), hasSidecar ? 2 : 0);
    for (int n = 1; n <= kMaxTries; ++n) {
        const QByteArray name = n == 1 ? base : base + '.' + QByteArray::number(n);
        const QByteArray infoPath = info + '/' + name + kInfoSuffix;
        const QByteArray target = files + '/' + name;
        const QByteArray sidecarInfoPath = Sidecar::pathOf(infoPath);
        const QByteArray sidecarTarget = Sidecar::pathOf(target);
        if (const int error = reserveName(infoPath, text); error != 0) {
            if (error == ResultCodes::kDuplicateName)
                continue;
            return error;
        }
        if (hasSidecar) {
            if (const int error = reserveName(sidecarInfoPath, sidecarText); error != 0) {
                ::unlink(infoPath.constData());
                if (error == ResultCodes::kDuplicateName)
                    continue;
                return error;
            }
        }
        const auto release = [&] {
            ::unlink(infoPath.constData());
            if (hasSidecar)
                ::unlink(sidecarInfoPath.constData());
        };
        if (::renameat2(AT_FDCWD, path.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) != 0) {
            const int error = errno;
            release();
            if (error == EEXIST)
                continue;
            return ResultCodes::fromErrno(error);
        }
        if (hasSidecar
            && ::renameat2(AT_FDCWD, sidecar.constData(), AT_FDCWD, sidecarTarget.constData(), RENAME_NOREPLACE) != 0) {
            // Without its sidecar the item would leave its metadata to the next item of its name.
            const int error = errno;
            ::renameat2(AT_FDCWD, target.constData(), AT_FDCWD, path.constData(), RENAME_NOREPLACE);
            release();
            if (error == EEXIST)
                continue;
            return ResultCodes::fromErrno(error);
        }
        HiddenList::set(folderOf(path), baseNameOf(path), false);
        return 0;
    }
    return ResultCodes::kDuplicateName;
}
