/*
 * Builds a catalog record from what the file system and an item's sidecar hold, and takes a
 * changed record apart again into the same stores. Reading gathers the stat fields, adds the
 * sidecar if a requested part needs it, and fills the record from both. Writing runs in a fixed
 * order of checks, sidecar, file times and the folder's hidden list, and stops at the first
 * failure. The alias bit and the codes of a link to a folder are worked out on reading, so writing
 * has to filter them out again.
 */
#include "items/CatalogInfo.h"

#include "formats/ResultCodes.h"
#include "platform/Date.h"
#include "items/HiddenList.h"
#include "items/ItemResourceFork.h"
#include "items/ItemSnapshot.h"
#include "items/MacMetadata.h"
#include "items/NativePaths.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

using NativePaths::baseNameOf;
using NativePaths::folderOf;

namespace CatalogInfo {

namespace {

using Record = CatalogRecord;

constexpr unsigned kStatMask = STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_UID | STATX_GID | STATX_ATIME
    | STATX_MTIME | STATX_CTIME | STATX_BTIME | STATX_SIZE | STATX_BLOCKS;
static_assert((ItemSnapshot::kStatMask & kStatMask) == kStatMask, "a snapshot holds all a record needs");
// Any of these bits makes read() load the sidecar, so only they can fail with its error; a request
// for sizes or times alone skips it. kNodeFlags is here because the locked flag comes from there.
constexpr std::uint32_t kSidecarParts =
    Record::kCreateDate | Record::kBackupDate | Record::kFinderInfo | Record::kFinderXInfo | Record::kNodeFlags;
constexpr std::uint32_t kSettable = Record::kAllDates | Record::kFinderInfo | Record::kFinderXInfo;
constexpr std::uint16_t kAliasFlag = 0x8000;
constexpr int kFInfoSize = Record::kFinderInfoSize;

std::int64_t macSecondsOf(const struct statx_timestamp& stamp)
{
    return std::int64_t(stamp.tv_sec) + Date::kMacEpochOffset;
}

// Rounds up to whole blocks: 5000 bytes in blocks of 4096 give 9095 / 4096 = 2 blocks, so 8192,
// while 0 stays 0. A block size of 0 returns the size as it is and avoids a division by zero.
std::uint64_t roundUp(std::uint64_t size, std::uint64_t block)
{
    return block == 0 ? size : (size + block - 1) / block * block;
}

// What the Finder info of the record says about an alias to a folder, which has no sidecar
// of its own to say it.
bool isFolderAlias(const QByteArray& path)
{
    // stat follows the link, so this asks about the target; a link whose target is gone answers
    // false.
    struct stat target {};
    return ::stat(path.constData(), &target) == 0 && S_ISDIR(target.st_mode);
}

}

int read(const FolderItem& item, std::uint32_t whichInfo, MemoryBlock& record)
{
    if (item.isNil())
        return ResultCodes::kFileNotFound;
    // A list's items answer from their snapshots; one item alone looks now.
    const ItemSnapshot* snapshot = item.currentSnapshot();
    struct statx info {};
    if (snapshot) {
        if (!snapshot->exists())
            return ResultCodes::fromErrno(snapshot->statError);
        info = snapshot->info;
    } else if (::statx(AT_FDCWD, item.nativePath().constData(), AT_SYMLINK_NOFOLLOW, kStatMask, &info) != 0) {
        return ResultCodes::fromErrno(errno);
    }
    MacMetadata metadata;
    if (whichInfo & kSidecarParts) {
        if (snapshot) {
            if (snapshot->metadataError != 0)
                return snapshot->metadataError;
            metadata = snapshot->metadata;
        } else if (const int error = item.readMetadata(metadata); error != 0) {
            return error;
        }
    }
    Record catalog;
    const bool isFolder = S_ISDIR(info.stx_mode);
    const bool isLink = S_ISLNK(info.stx_mode);
    const QByteArray& path = item.nativePath();

    if (whichInfo & Record::kNodeFlags) {
        std::uint16_t flags = 0;
        if (metadata.locked())
            flags |= Record::kNodeLocked;
        if (ItemResourceFork::isOpen(path))
            flags |= Record::kNodeResOpen;
        // A folder's link count can exceed 1 through its subfolders alone, so the count is only
        // read as a sign of hard links for other items.
        if (isFolder)
            flags |= Record::kNodeIsDirectory;
        else if (info.stx_nlink > 1)
            flags |= Record::kNodeHardLink;
        catalog.setNodeFlags(flags);
    }
    if (whichInfo & Record::kVolume)
        catalog.setVolume(static_cast<std::int16_t>(item.MacVRefNum()));
    if (whichInfo & Record::kParentDirID)
        catalog.setParentDirID(static_cast<std::uint32_t>(item.MacDirID()));
    if (whichInfo & Record::kNodeID)
        catalog.setNodeID(static_cast<std::uint32_t>(item.nodeID()));
    if (whichInfo & Record::kCreateDate) {
        // A date of 0 counts as none kept; the birth time stands in if the file system reports
        // one, else the date stays 0.
        std::int64_t created = metadata.creationDate();
        if (created == 0 && (info.stx_mask & STATX_BTIME))
            created = macSecondsOf(info.stx_btime);
        catalog.setDateAt(Record::kCreateDateAt, created);
    }
    if (whichInfo & Record::kContentMod)
        catalog.setDateAt(Record::kContentModAt, macSecondsOf(info.stx_mtime));
    if (whichInfo & Record::kAttrMod)
        catalog.setDateAt(Record::kAttrModAt, macSecondsOf(info.stx_ctime));
    if (whichInfo & Record::kAccessDate)
        catalog.setDateAt(Record::kAccessDateAt, macSecondsOf(info.stx_atime));
    if (whichInfo & Record::kBackupDate)
        catalog.setDateAt(Record::kBackupDateAt, metadata.backupDate());
    if (whichInfo & Record::kPermissions)
        catalog.setPermissions(info.stx_uid, info.stx_gid, info.stx_mode);
    if (whichInfo & Record::kFinderInfo) {
        QByteArray fields = metadata.sidecar().finderInfo().left(kFInfoSize);
        std::uint16_t flags = metadata.finderFlags();
        if (isLink) {
            flags |= kAliasFlag;
            if (snapshot ? snapshot->linkToFolder : isFolderAlias(path))
                fields.replace(0, 8, "fdrpMACS");
        }
        // The item shows as invisible if either the sidecar's flag or the folder's hidden list
        // says so; a volume without a snapshot is not looked up.
        const bool listed = snapshot ? snapshot->listedHidden
                                     : !item.isVolume() && HiddenList::contains(folderOf(path), baseNameOf(path));
        if (listed)
            flags |= MacMetadata::kInvisibleFlag;
        // The flags lie inside the Finder info bytes, so they go in after the fields, which would
        // otherwise overwrite the bits added above.
        catalog.setFinderInfo(fields);
        catalog.setFinderFlags(flags);
    }
    if (whichInfo & Record::kFinderXInfo)
        catalog.setExtFinderInfo(metadata.sidecar().finderInfo().mid(kFInfoSize, kFInfoSize));
    // stx_blocks counts units of 512 bytes whatever the file system's block size, so 8 blocks are
    // 4096 bytes.
    if ((whichInfo & Record::kDataSizes) && !isFolder)
        catalog.setDataSizes(info.stx_size, std::uint64_t(info.stx_blocks) * 512);
    if ((whichInfo & Record::kRsrcSizes) && !isFolder) {
        const auto fork = static_cast<std::uint64_t>(item.ResourceForkLength());
        catalog.setRsrcSizes(fork, roundUp(fork, info.stx_blksize));
    }
    if ((whichInfo & Record::kValence) && isFolder)
        catalog.setValence(static_cast<std::uint32_t>(item.Count()));
    // Assigned only here, so a failed read leaves the caller's block as it was.
    record = MemoryBlock::fromBytes(catalog.bytes());
    return 0;
}

int write(const FolderItem& item, std::uint32_t whichInfo, const MemoryBlock& record)
{
    // Starts over on an item without the snapshot, so that the steps below work from the disk as
    // it is now.
    if (item.currentSnapshot())
        return write(item.withoutSnapshot(), whichInfo, record);
    const ItemSnapshot::AfterWrite afterWrite(item.nativePath());
    if (!item.Exists())
        return ResultCodes::kFileNotFound;
    Record catalog;
    if (record.isNil() || Record::decode(record.bytes(), catalog) != 0 || (whichInfo & ~kSettable) != 0)
        return ResultCodes::kParamErr;
    // The attribute date counts among the dates and so passes the mask above; it gets its own code
    // here, still before any change.
    if (whichInfo & Record::kAttrMod)
        return kNotSupported;
    const QByteArray& path = item.nativePath();
    const bool finderParts = whichInfo & (Record::kFinderInfo | Record::kFinderXInfo);
    if (finderParts && item.isVolume())
        return ResultCodes::kAccessDenied;

    if (whichInfo & (Record::kCreateDate | Record::kBackupDate | Record::kFinderInfo | Record::kFinderXInfo)) {
        // Read before anything changes: a record we could not read must not be replaced.
        MacMetadata metadata;
        if (const int error = item.readMetadata(metadata); error != 0)
            return error;
        for (const auto& [bit, offset] : {std::pair{Record::kCreateDate, Record::kCreateDateAt},
                                          std::pair{Record::kBackupDate, Record::kBackupDateAt}}) {
            if (!(whichInfo & bit))
                continue;
            const std::int64_t seconds = catalog.dateAt(offset);
            // The setters take 32 bits: 4294967295 still fits, one more would wrap to 0 and is
            // refused. The sidecar has not been written yet, so nothing has changed.
            if (seconds > std::int64_t(0xFFFFFFFF))
                return ResultCodes::kParamErr;
            if (bit == Record::kCreateDate)
                metadata.setCreationDate(static_cast<std::uint32_t>(seconds));
            else
                metadata.setBackupDate(static_cast<std::uint32_t>(seconds));
        }
        QByteArray info = metadata.sidecar().finderInfo();
        if (whichInfo & Record::kFinderInfo) {
            QByteArray fields = catalog.finderInfo();
            // The alias bit says what the item is, and a folder alias's codes are made up.
            const bool madeUpCodes = item.Alias() && isFolderAlias(path) && fields.startsWith("fdrpMACS");
            // read() hands out these codes for a folder alias without storing them. If they come
            // back unchanged, the stored eight bytes are kept; other codes are the caller's own
            // and are stored.
            if (madeUpCodes)
                fields.replace(0, 8, info.left(8));
            info.replace(0, kFInfoSize, fields);
        }
        if (whichInfo & Record::kFinderXInfo)
            info.replace(kFInfoSize, kFInfoSize, catalog.extFinderInfo());
        metadata.sidecar().setFinderInfo(info);
        // The alias bit is masked out because read() derives it from the link: 0x8400 is passed on
        // as 0x0400. This must follow setFinderInfo, whose bytes may still carry the bit.
        if (whichInfo & Record::kFinderInfo)
            metadata.setFinderFlags(catalog.finderFlags() & ~kAliasFlag);
        if (const int error = item.writeMetadata(metadata); error != 0)
            return error;
    }
    if (whichInfo & (Record::kContentMod | Record::kAccessDate)) {
        // UTIME_OMIT leaves a time that was not asked for untouched. utimensat takes the access
        // time first and the modification time second, and is told below to stamp a link itself,
        // not its target.
        const struct timespec omit = {0, UTIME_OMIT};
        const auto stamp = [&](int offset) {
            return timespec{static_cast<time_t>(catalog.dateAt(offset) - Date::kMacEpochOffset), 0};
        };
        const struct timespec times[2] = {(whichInfo & Record::kAccessDate) ? stamp(Record::kAccessDateAt) : omit,
                                          (whichInfo & Record::kContentMod) ? stamp(Record::kContentModAt) : omit};
        if (::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW) != 0)
            return ResultCodes::fromErrno(errno);
    }
    // The list is set for a clear flag too: read() shows an item as invisible while the list names
    // it, so clearing the sidecar's flag alone would not bring it back.
    if (whichInfo & Record::kFinderInfo) {
        const bool invisible = catalog.finderFlags() & MacMetadata::kInvisibleFlag;
        return HiddenList::set(folderOf(path), baseNameOf(path), invisible);
    }
    return 0;
}

int touchAttributeDate(const FolderItem& item)
{
    const ItemSnapshot::AfterWrite afterWrite(item.nativePath());
    struct stat info {};
    if (item.isNil() || ::lstat(item.nativePath().constData(), &info) != 0)
        return ResultCodes::kFileNotFound;
    // chmod follows a link and would stamp its target instead, so links are turned away here.
    if (S_ISLNK(info.st_mode))
        return kNotSupported;
    // Changing the mode to what it is makes the kernel stamp the attribute date.
    if (::chmod(item.nativePath().constData(), info.st_mode & 07777) != 0)
        return ResultCodes::fromErrno(errno);
    return 0;
}

}
