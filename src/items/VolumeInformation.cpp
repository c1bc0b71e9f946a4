/*
 * Finds the mount that holds an item and fills a record with its figures and file-system type. The
 * mount point is settled first, by mount ID among the listed volumes or else through QStorageInfo.
 * statvfs and pathconf then look at that path, not at the item. The list position found on the way
 * decides where the file-system type comes from.
 */
#include "items/VolumeInformation.h"

#include "formats/ResultCodes.h"
#include "items/MountTable.h"

#include <QFile>
#include <QStorageInfo>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

// The mount the item lies on: the listed volume with its mount ID, else the system's answer.
QByteArray mountPointOf(const QByteArray& path, const QList<MountTable::Mount>& volumes, int* position)
{
    *position = -1;
    struct statx info {};
    // The kernel may leave the mount ID unfilled, so stx_mask is checked before stx_mnt_id is
    // compared.
    if (::statx(AT_FDCWD, path.constData(), AT_SYMLINK_NOFOLLOW, STATX_MNT_ID, &info) == 0
        && (info.stx_mask & STATX_MNT_ID)) {
        for (int index = 0; index < volumes.size(); ++index) {
            if (static_cast<std::uint64_t>(volumes[index].mountId) == info.stx_mnt_id) {
                *position = index;
                return volumes[index].mountPoint;
            }
        }
    }
    const QStorageInfo storage(QString::fromLocal8Bit(path));
    return storage.isValid() ? QFile::encodeName(storage.rootPath()) : QByteArray();
}

}

int VolumeInformation::of(const FolderItem& item, VolumeInformation& volume)
{
    // A reused record keeps no figures of an earlier call, even when this one fails.
    volume = VolumeInformation();
    if (item.isNil())
        return ResultCodes::kFileNotFound;
    const QList<MountTable::Mount> volumes = MountTable::volumes();
    const QByteArray mountPoint = mountPointOf(item.nativePath(), volumes, &volume.position);
    if (mountPoint.isEmpty())
        return ResultCodes::kFileNotFound;
    struct statvfs figures {};
    if (::statvfs(mountPoint.constData(), &figures) != 0)
        return ResultCodes::fromErrno(errno);
    volume.root = FolderItem::fromNativePath(mountPoint);
    volume.name = volume.root.Name();
    volume.startup = mountPoint == "/";
    volume.readOnly = (figures.f_flag & ST_RDONLY) != 0;
    // f_blocks counts units of f_frsize, so 1000 blocks of 4096 make 4096000 bytes; f_bsize steps
    // in for a zero.
    volume.blockSize = figures.f_frsize ? figures.f_frsize : figures.f_bsize;
    volume.totalBlocks = figures.f_blocks;
    volume.freeBlocks = figures.f_bavail;
    // pathconf gives -1 both for no limit and for an error; only an errno cleared beforehand tells
    // them apart.
    errno = 0;
    const long bits = ::pathconf(mountPoint.constData(), _PC_FILESIZEBITS);
    volume.largeFiles = bits > 32 || (bits < 0 && errno == 0);   // -1 without errno: no limit
    if (volume.position >= 0)
        volume.fileSystemType = volumes[volume.position].fileSystemType;
    else
        volume.fileSystemType = QStorageInfo(QString::fromLocal8Bit(mountPoint)).fileSystemType();
    return ResultCodes::kNoErr;
}
