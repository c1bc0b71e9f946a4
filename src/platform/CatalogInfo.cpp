/*
 * Translates between a file's state on Linux and a catalog record with fixed offsets. read()
 * combines statx with the metadata sidecar, the resource fork and the parent folder's hidden list,
 * and fills the parts named in whichInfo. write() takes dates and Finder info from such a record
 * and spreads them over the sidecar, the file's timestamps and the hidden list. Both answer 0 or
 * an error code. Dates in the record count seconds from the Mac epoch, so the same offset is added
 * when reading and subtracted when setting timestamps.
 */
#include "platform/CatalogInfo.h"

#include "formats/ResultCodes.h"
#include "platform/Date.h"
#include "platform/HiddenList.h"
#include "platform/ItemResourceFork.h"
#include "platform/MacMetadata.h"
#include "platform/NativePaths.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

using NativePaths::baseNameOf;
using NativePaths::folderOf;

namespace CatalogInfo {

namespace {

constexpr unsigned kStatMask = STATX_TYPE | STATX_MODE | STATX_NLINK | STATX_UID | STATX_GID | STATX_ATIME
    | STATX_MTIME | STATX_CTIME | STATX_BTIME | STATX_SIZE | STATX_BLOCKS;
// The parts for which read() loads the sidecar; a request without them does not fail on an
// unreadable one.
constexpr std::uint32_t kSidecarParts = kCreateDate | kBackupDate | kFinderInfo | kFinderXInfo | kNodeFlags;
constexpr std::uint32_t kSettable = kAllDates | kFinderInfo | kFinderXInfo;
constexpr std::uint16_t kAliasFlag = 0x8000;
constexpr int kFInfoSize = 16;

std::int64_t macSecondsOf(const struct statx_timestamp& stamp)
{
    return std::int64_t(stamp.tv_sec) + Date::kMacEpochOffset;
}

// Rounds up to whole blocks: 5000 bytes with blocks of 4096 give 2 blocks, 8192 bytes. A block
// size of 0 returns the size unchanged, which avoids dividing by zero.
std::uint64_t roundUp(std::uint64_t size, std::uint64_t block)
{
    return block == 0 ? size : (size + block - 1) / block * block;
}

// What the Finder info of the record says about an alias to a folder, which has no sidecar
// of its own to say it.
bool isFolderAlias(const QByteArray& path)
{
    // stat follows the link, so this looks at the target; a broken link answers false.
    struct stat target {};
    return ::stat(path.constData(), &target) == 0 && S_ISDIR(target.st_mode);
}

}

// A date takes eight bytes: the upper 16 bits of the seconds, the lower 32 bits, then two bytes
// that are ignored here and written as 0. For example, 4294967297 seconds are stored as 1 and 1.
std::int64_t dateAt(const MemoryBlock& record, int offset)
{
    return (std::int64_t(record.UInt16Value(offset)) << 32) | record.UInt32Value(offset + 2);
}

void setDateAt(MemoryBlock& record, int offset, std::int64_t macSeconds)
{
    // Dates before the Mac epoch become 0, and later ones are capped at what 48 bits hold.
    const std::int64_t seconds = std::clamp<std::int64_t>(macSeconds, 0, (std::int64_t(1) << 48) - 1);
    record.setUInt16Value(offset, static_cast<std::uint16_t>(seconds >> 32));
    record.setUInt32Value(offset + 2, static_cast<std::uint32_t>(seconds));
    record.setUInt16Value(offset + 6, 0);
}

int read(const FolderItem& item, std::uint32_t whichInfo, MemoryBlock& record)
{
    if (item.isNil())
        return ResultCodes::kFileNotFound;
    // Links are not followed, so a symbolic link is described itself, not its target.
    struct statx info {};
    if (::statx(AT_FDCWD, item.nativePath().constData(), AT_SYMLINK_NOFOLLOW, kStatMask, &info) != 0)
        return ResultCodes::fromErrno(errno);
    MacMetadata metadata;
    if (whichInfo & kSidecarParts) {
        if (const int error = item.readMetadata(metadata); error != 0)
            return error;
    }
    // Replaced only after the calls that can fail, so an error leaves the caller's record as it
    // was.
    record = MemoryBlock(kRecordSize);
    const bool isFolder = S_ISDIR(info.stx_mode);
    const bool isLink = S_ISLNK(info.stx_mode);
    const QByteArray& path = item.nativePath();

    if (whichInfo & kNodeFlags) {
        std::uint16_t flags = 0;
        if (metadata.locked())
            flags |= kNodeLocked;
        if (ItemResourceFork::isOpen(path))
            flags |= kNodeResOpen;
        // The link count of a folder can include its subfolders, so only other items are tested
        // for hard links.
        if (isFolder)
            flags |= kNodeIsDirectory;
        else if (info.stx_nlink > 1)
            flags |= kNodeHardLink;
        record.setUInt16Value(kNodeFlagsAt, flags);
    }
    if (whichInfo & kVolume)
        record.setInt16Value(kVolumeAt, static_cast<std::int16_t>(item.MacVRefNum()));
    if (whichInfo & kParentDirID)
        record.setUInt32Value(kParentDirIDAt, static_cast<std::uint32_t>(item.MacDirID()));
    if (whichInfo & kNodeID)
        record.setUInt32Value(kNodeIDAt, static_cast<std::uint32_t>(item.nodeID()));
    if (whichInfo & kCreateDate) {
        // The sidecar's date comes first, with 0 meaning none; then the file system's birth time,
        // if statx delivered one. With neither, 0 is stored.
        std::int64_t created = metadata.creationDate();
        if (created == 0 && (info.stx_mask & STATX_BTIME))
            created = macSecondsOf(info.stx_btime);
        setDateAt(record, kCreateDateAt, created);
    }
    if (whichInfo & kContentMod)
        setDateAt(record, kContentModAt, macSecondsOf(info.stx_mtime));
    if (whichInfo & kAttrMod)
        setDateAt(record, kAttrModAt, macSecondsOf(info.stx_ctime));
    if (whichInfo & kAccessDate)
        setDateAt(record, kAccessDateAt, macSecondsOf(info.stx_atime));
    if (whichInfo & kBackupDate)
        setDateAt(record, kBackupDateAt, metadata.backupDate());
    if (whichInfo & kPermissions) {
        record.setUInt32Value(kUserIDAt, info.stx_uid);
        record.setUInt32Value(kGroupIDAt, info.stx_gid);
        record.setUInt16Value(kModeAt, info.stx_mode);
    }
    if (whichInfo & kFinderInfo) {
        record.setStringValue(kFinderInfoAt, metadata.sidecar().finderInfo().left(kFInfoSize));
        // The flags are gathered from three places: the sidecar, the alias bit for a symbolic
        // link, and the invisible bit from the hidden list.
        std::uint16_t flags = metadata.finderFlags();
        if (isLink) {
            flags |= kAliasFlag;
            // A link to a folder gets these type and creator codes made up for it; write()
            // recognises them and does not store them.
            if (isFolderAlias(path))
                record.setStringValue(kFinderInfoAt, "fdrpMACS");
        }
        if (!item.isVolume() && HiddenList::contains(folderOf(path), baseNameOf(path)))
            flags |= MacMetadata::kInvisibleFlag;
        record.setUInt16Value(kFinderFlagsAt, flags);
    }
    if (whichInfo & kFinderXInfo)
        record.setStringValue(kExtFinderInfoAt, metadata.sidecar().finderInfo().mid(kFInfoSize, kFInfoSize));
    if ((whichInfo & kDataSizes) && !isFolder) {
        record.setUInt64Value(kDataLogicalSizeAt, info.stx_size);
        // statx counts blocks in units of 512 bytes whatever the file system's block size is, so 8
        // blocks are 4096 bytes. A sparse file can occupy less than its logical size.
        record.setUInt64Value(kDataPhysicalSizeAt, std::uint64_t(info.stx_blocks) * 512);
    }
    if ((whichInfo & kRsrcSizes) && !isFolder) {
        const auto fork = static_cast<std::uint64_t>(item.ResourceForkLength());
        record.setUInt64Value(kRsrcLogicalSizeAt, fork);
        record.setUInt64Value(kRsrcPhysicalSizeAt, roundUp(fork, info.stx_blksize));
    }
    if ((whichInfo & kValence) && isFolder)
        record.setUInt32Value(kValenceAt, static_cast<std::uint32_t>(item.Count()));
    return 0;
}

int write(const FolderItem& item, std::uint32_t whichInfo, const MemoryBlock& record)
{
    if (!item.Exists())
        return ResultCodes::kFileNotFound;
    // Checked before anything changes: the record must have full size, and a bit outside kSettable
    // refuses the whole call.
    if (record.isNil() || record.Size() < kRecordSize || (whichInfo & ~kSettable) != 0)
        return ResultCodes::kParamErr;
    // The kernel stamps this date itself and has no call to set it to a chosen value.
    if (whichInfo & kAttrMod)
        return kNotSupported;
    const QByteArray& path = item.nativePath();
    const bool finderParts = whichInfo & (kFinderInfo | kFinderXInfo);
    if (finderParts && item.isVolume())
        return ResultCodes::kAccessDenied;

    if (whichInfo & (kCreateDate | kBackupDate | kFinderInfo | kFinderXInfo)) {
        // Read before anything changes: a record we could not read must not be replaced.
        MacMetadata metadata;
        if (const int error = item.readMetadata(metadata); error != 0)
            return error;
        for (const auto& [bit, offset] : {std::pair{kCreateDate, kCreateDateAt}, std::pair{kBackupDate, kBackupDateAt}}) {
            if (!(whichInfo & bit))
                continue;
            const std::int64_t seconds = dateAt(record, offset);
            // The sidecar setters are given 32 bits: 4294967295 is accepted, 4294967296 refused.
            // Nothing has been written at this point, so the item stays unchanged.
            if (seconds > std::int64_t(0xFFFFFFFF))
                return ResultCodes::kParamErr;
            if (bit == kCreateDate)
                metadata.setCreationDate(static_cast<std::uint32_t>(seconds));
            else
                metadata.setBackupDate(static_cast<std::uint32_t>(seconds));
        }
        // Starts from the stored bytes, so the half that was not asked for keeps its content.
        QByteArray info = metadata.sidecar().finderInfo();
        if (whichInfo & kFinderInfo) {
            QByteArray fields = record.StringValue(kFinderInfoAt, kFInfoSize);
            // The alias bit says what the item is, and a folder alias's codes are made up.
            const bool madeUpCodes = item.Alias() && isFolderAlias(path) && fields.startsWith("fdrpMACS");
            // Puts the stored first eight bytes back, or the codes read() made up would be saved
            // as if they were real.
            if (madeUpCodes)
                fields.replace(0, 8, info.left(8));
            info.replace(0, kFInfoSize, fields);
        }
        if (whichInfo & kFinderXInfo)
            info.replace(kFInfoSize, kFInfoSize, record.StringValue(kExtFinderInfoAt, kFInfoSize));
        metadata.sidecar().setFinderInfo(info);
        // The alias bit is left out because read() derives it from the item being a symbolic link.
        if (whichInfo & kFinderInfo)
            metadata.setFinderFlags(record.UInt16Value(kFinderFlagsAt) & ~kAliasFlag);
        if (const int error = item.writeMetadata(metadata); error != 0)
            return error;
    }
    // The order is sidecar, timestamps, hidden list. A failure returns at once, and the steps
    // before it stay in effect.
    if (whichInfo & (kContentMod | kAccessDate)) {
        // UTIME_OMIT leaves a date that was not asked for untouched. The array holds the access
        // date first, then the modification date, and the nanoseconds are 0 because the record is
        // read in whole seconds.
        const struct timespec omit = {0, UTIME_OMIT};
        const auto stamp = [&](int offset) {
            return timespec{static_cast<time_t>(dateAt(record, offset) - Date::kMacEpochOffset), 0};
        };
        const struct timespec times[2] = {(whichInfo & kAccessDate) ? stamp(kAccessDateAt) : omit,
                                          (whichInfo & kContentMod) ? stamp(kContentModAt) : omit};
        if (::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW) != 0)
            return ResultCodes::fromErrno(errno);
    }
    // The invisible bit also goes to the parent folder's hidden list, under the item's name,
    // because read() looks there too.
    if (whichInfo & kFinderInfo) {
        const bool invisible = record.UInt16Value(kFinderFlagsAt) & MacMetadata::kInvisibleFlag;
        return HiddenList::set(folderOf(path), baseNameOf(path), invisible);
    }
    return 0;
}

int touchAttributeDate(const FolderItem& item)
{
    struct stat info {};
    if (item.isNil() || ::lstat(item.nativePath().constData(), &info) != 0)
        return ResultCodes::kFileNotFound;
    // chmod follows symbolic links, so it would stamp the target instead of the link.
    if (S_ISLNK(info.st_mode))
        return kNotSupported;
    // Changing the mode to what it is makes the kernel stamp the attribute date.
    if (::chmod(item.nativePath().constData(), info.st_mode & 07777) != 0)
        return ResultCodes::fromErrno(errno);
    return 0;
}

}
