/*
 * Answers questions about a file, folder, link or volume named by an absolute path, and changes it
 * on disk. Readers take their facts from a snapshot when the item carries one that is still
 * current, and otherwise from statx and the sidecar. Many writers first call themselves again on
 * withoutSnapshot(), so that they decide by the disk's present state. A change to the Mac metadata
 * is a read, an edit and a write through updateMetadata, while the invisible flag is kept in the
 * folder's hidden list as well. Lookups that fail give a nil item, and writers answer with 0 or a
 * result code.
 */
#include "items/FolderItem.h"

#include "formats/MacRoman.h"
#include "formats/ResultCodes.h"
#include "items/FolderListing.h"
#include "items/HiddenList.h"
#include "items/ItemMoves.h"
#include "items/ItemSnapshot.h"
#include "items/ItemResourceFork.h"
#include "items/MacMetadata.h"
#include "items/MountTable.h"
#include "items/NameTexts.h"
#include "items/NativePaths.h"
#include "items/Sidecar.h"
#include "items/TextInputStream.h"
#include "items/TextOutputStream.h"
#include "items/TreeCopy.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using NativePaths::baseNameOf;
using NativePaths::folderOf;
using NativePaths::isLegalName;
using NativePaths::join;

namespace {

// Shared with ItemSnapshot, since a Node may be filled from a fresh statx or from a snapshot.
constexpr unsigned kStatMask = ItemSnapshot::kStatMask;

// A folder's node ID that collides with the fixed root and root-parent IDs moves out of their way.
constexpr qint64 kCollidingIdOffset = qint64(1) << 40;

// One look at an item. The tests on the mode ask exists() first, because info says nothing about
// the item after a failed statx.
struct Node {
    int error = 0;           // errno, 0 when the statx worked
    struct statx info {};

    bool exists() const { return error == 0; }
    bool isDirectory() const { return exists() && S_ISDIR(info.stx_mode); }
    bool isLink() const { return exists() && S_ISLNK(info.stx_mode); }
};

// With follow false a link is looked at itself, so a broken link exists. With follow true the
// answer is about its target, and a broken link gives ENOENT.
Node statNode(const QByteArray& path, bool follow)
{
    Node node;
    const int flags = follow ? 0 : AT_SYMLINK_NOFOLLOW;
    if (::statx(AT_FDCWD, path.constData(), flags, kStatMask, &node.info) != 0)
        node.error = errno;
    return node;
}

Node nodeOf(const ItemSnapshot& snapshot)
{
    return Node{snapshot.statError, snapshot.info};
}

// Whether no component of an absolute path is empty, "." or "..": most paths, made by joining.
bool isClean(const QByteArray& path)
{
    // A trailing slash leaves an empty last component that the loop below does not get to see: for
    // /a/ start is 3 after the first round, which is the size, and the loop ends.
    if (path.size() > 1 && path.endsWith('/'))
        return false;
    for (qsizetype start = 1; start < path.size();) {
        qsizetype end = path.indexOf('/', start);
        if (end < 0)
            end = path.size();
        const qsizetype length = end - start;
        if (length == 0 || (length == 1 && path[start] == '.')
            || (length == 2 && path[start] == '.' && path[start + 1] == '.'))
            return false;
        start = end + 1;
    }
    return true;
}

// Settles "." and ".." in the text alone, without asking the disk, so a ".." after a link climbs
// from where the link lies and not from its target. /a/./b/../c becomes /a/c, and ".." at the root
// stays at the root. A relative path, or one holding a NUL byte, gives an empty path.
QByteArray cleanPath(const QByteArray& path)
{
    if (!path.startsWith('/') || path.contains('\0'))
        return {};
    if (isClean(path))
        return path;
    QList<QByteArray> parts;
    for (const QByteArray& part : path.split('/')) {
        if (part.isEmpty() || part == ".")
            continue;
        if (part == "..") {
            if (!parts.isEmpty())
                parts.removeLast();
            continue;
        }
        parts.append(part);
    }
    return '/' + parts.join('/');
}

QByteArray sidecarPathOf(const QByteArray& path)
{
    return Sidecar::pathOf(path);
}

// lstat does not follow, so a broken link counts as there: its name is taken.
bool exists(const QByteArray& path)
{
    struct stat info {};
    return ::lstat(path.constData(), &info) == 0;
}

// Two names of one file: the same device and inode, as named or through an alias.
bool sameFile(const QByteArray& a, const QByteArray& b)
{
    // A link and its own target differ in the first round and match in the second, where both are
    // followed.
    for (const bool follow : {false, true}) {
        const Node first = statNode(a, follow);
        const Node second = statNode(b, follow);
        if (first.exists() && second.exists() && first.info.stx_ino == second.info.stx_ino
            && first.info.stx_dev_major == second.info.stx_dev_major
            && first.info.stx_dev_minor == second.info.stx_dev_minor)
            return true;
    }
    return false;
}

constexpr qint64 kMacEpochOffset = Date::kMacEpochOffset;

// Zero marks a date that was not set and stays a total of zero, which toCatalogSeconds turns back
// into zero. Other values are shifted by the epoch offset alone.
Date catalogDate(std::uint32_t macSeconds)
{
    return macSeconds == 0 ? Date::fromTotalSeconds(0) : Date::fromUnixSeconds(qint64(macSeconds) - kMacEpochOffset);
}

// Seconds since 1904 UTC as the catalog keeps them; dates it cannot hold are refused.
bool toCatalogSeconds(const Date& date, std::uint32_t& seconds)
{
    if (date.TotalSeconds() == 0) {
        seconds = 0;
        return true;
    }
    // The catalog's field has 32 unsigned bits. A result of zero is refused along with negative
    // ones, since a stored zero would read back as a date not set.
    const qint64 mac = date.unixSeconds() + kMacEpochOffset;
    if (mac <= 0 || mac > qint64(0xFFFFFFFF))
        return false;
    seconds = static_cast<std::uint32_t>(mac);
    return true;
}

bool isVolumePath(const QByteArray& path)
{
    return ItemSnapshot::isVolumePath(path);
}

// Takes the low 15 bits of the mount ID, or of the device number where statx reports no mount ID,
// negates them and goes one lower. The result lies between -1 and -32768, which leaves 0 free to
// mean no volume. Mount ID 35 gives -36.
int volumeNumberOf(const Node& node)
{
    if (node.info.stx_mask & STATX_MNT_ID)
        return -static_cast<int>(node.info.stx_mnt_id & 0x7FFF) - 1;
    const dev_t device = makedev(node.info.stx_dev_major, node.info.stx_dev_minor);
    return -static_cast<int>(device & 0x7FFF) - 1;
}

// MacDirID answers 1 for a volume and nodeID answers 2, so an inode with one of these numbers has
// to move: 2 becomes 1099511627778.
qint64 nodeIdOf(const Node& node)
{
    const auto inode = static_cast<qint64>(node.info.stx_ino);
    return inode == 1 || inode == 2 ? inode + kCollidingIdOffset : inode;
}

// Whole seconds; the nanoseconds of the stamp are dropped.
Date dateOf(const struct statx_timestamp& stamp)
{
    return Date::fromUnixSeconds(stamp.tv_sec);
}

}

FolderItem FolderItem::fromPath(const QString& path)
{
    return fromNativePath(QFile::encodeName(path));
}

FolderItem FolderItem::fromNativePath(const QByteArray& path)
{
    return FolderItem(cleanPath(path));
}

QString FolderItem::path() const
{
    return QFile::decodeName(m_path);
}

// For callers that need the statx fields, such as size, dates and inode. A snapshot that was not
// statted still serves the questions asked through listedSnapshot, such as whether the item is a
// folder or a link.
const ItemSnapshot* FolderItem::currentSnapshot() const
{
    const ItemSnapshot* snapshot = listedSnapshot();
    return snapshot && snapshot->statted ? snapshot : nullptr;
}

// Whether the snapshot is current is asked at each call, and null sends the caller to the disk.
// The pointer is borrowed from m_snapshot, so it must not be kept beyond the item.
const ItemSnapshot* FolderItem::listedSnapshot() const
{
    return m_snapshot && m_snapshot->isCurrent() ? m_snapshot.get() : nullptr;
}

// Returns a reference without copying the metadata: into the snapshot when one is current, or else
// into scratch, which is filled from the disk. The caller's scratch and this item therefore have
// to outlive the reference. Metadata come back even when error is not 0, so a caller to whom that
// matters has to look at error first.
const MacMetadata& FolderItem::metadataNow(std::optional<MacMetadata>& scratch, int& error) const
{
    if (const ItemSnapshot* snapshot = listedSnapshot()) {
        error = snapshot->metadataError;
        return snapshot->metadata;
    }
    error = readMetadata(scratch.emplace());
    return *scratch;
}

// Starting from withoutSnapshot() brings the picked identity along. A nil item stays as it is,
// with no snapshot taken.
FolderItem FolderItem::withSnapshot() const
{
    FolderItem item = withoutSnapshot();
    if (!isNil())
        item.m_snapshot = ItemSnapshot::take(m_path);
    return item;
}

// ItemIdentity::of takes a struct stat, so the snapshot's device, inode and mode are put back into
// one; its other fields stay zero. Without a usable snapshot the path is looked at instead, and an
// item the snapshot found missing has an empty identity.
ItemIdentity FolderItem::identity() const
{
    const ItemSnapshot* snapshot = currentSnapshot();
    if (!snapshot)
        return ItemIdentity::of(m_path);
    if (!snapshot->exists())
        return {};
    struct stat status {};
    status.st_dev = makedev(snapshot->info.stx_dev_major, snapshot->info.stx_dev_minor);
    status.st_ino = snapshot->info.stx_ino;
    status.st_mode = snapshot->info.stx_mode;
    return ItemIdentity::of(status);
}

// Writers call themselves again on this copy. It has no m_snapshot, so the second call gets past
// their first test and works from the disk, and m_picked survives the step.
FolderItem FolderItem::withoutSnapshot() const
{
    FolderItem item(m_path);
    item.m_picked = m_picked;
    return item;
}

// The copy keeps its snapshot; only the identity is replaced.
FolderItem FolderItem::pickedAs(const ItemIdentity& identity) const
{
    FolderItem item = *this;
    item.m_picked = identity;
    return item;
}

FolderItem FolderItem::withCurrentSnapshot() const
{
    return currentSnapshot() ? *this : withSnapshot();
}

// Replaces snapshots that are still current too; withCurrentSnapshot is the one that spares those.
void FolderItem::takeSnapshots(QList<FolderItem>& items)
{
    for (FolderItem& item : items)
        item = item.withSnapshot();
}

QList<FolderItem> FolderItem::childrenWithSnapshots() const
{
    return childrenListed(false);
}

QList<FolderItem> FolderItem::childrenToDelete() const
{
    return childrenListed(true);
}

QList<FolderItem> FolderItem::childrenListed(bool forRemoval) const
{
    QList<FolderItem> items;
    if (isNil())
        return items;
    int error = 0;
    // takeChildren hands over each path with its snapshot ready, which is moved into the new item.
    // The listing's error stays in here, and callers get just the list.
    for (auto& [path, snapshot] : ItemSnapshot::takeChildren(
             m_path, &error, forRemoval ? ItemSnapshot::Listing::forRemoval : ItemSnapshot::Listing::everything)) {
        FolderItem item(path);
        item.m_snapshot = std::move(snapshot);
        items.append(item);
    }
    return items;
}

// The item itself is looked at and a link is not followed, so a broken alias exists.
bool FolderItem::Exists() const
{
    if (const ItemSnapshot* snapshot = listedSnapshot())
        return snapshot->exists();
    return !isNil() && statNode(m_path, false).exists();
}

QString FolderItem::Name() const
{
    if (isNil())
        return {};
    // The root has no base name to show and takes the startup volume's name instead.
    if (m_path == "/")
        return startupVolumeName();
    return NameTexts::of(baseNameOf(m_path));
}

QString FolderItem::DisplayName() const
{
    const QString name = Name();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot at position 0 begins a hidden name and no extension, so .profile is shown whole, while
    // notes.txt with its extension hidden becomes notes. extensionHidden() comes last because it
    // may have to read the metadata from the disk.
    if (dot <= 0 || isVolume() || !extensionHidden())
        return name;
    return name.left(dot);
}

// A link to a folder is not a Directory here. Code that wants to know about the target asks
// statNode with follow set.
bool FolderItem::Directory() const
{
    if (const ItemSnapshot* snapshot = listedSnapshot())
        return snapshot->isDirectory();
    return !isNil() && statNode(m_path, false).isDirectory();
}

bool FolderItem::Alias() const
{
    if (const ItemSnapshot* snapshot = listedSnapshot())
        return snapshot->isLink();
    return !isNil() && statNode(m_path, false).isLink();
}

// A name that starts with a dot is hidden whatever its flags say. For other names finderFlags
// joins the stored bit with the folder's hidden list, so either of them is enough to hide the
// item. The root is visible without a look at its flags.
bool FolderItem::Visible() const
{
    if (isNil() || m_path == "/")
        return !isNil();
    if (baseNameOf(m_path).startsWith('.'))
        return false;
    return (finderFlags() & MacMetadata::kInvisibleFlag) == 0;
}

// Changes one bit of the flags as they are now, so the other Finder flags are written back
// unchanged. The alias bit that finderFlags may have added is stripped again in setFinderFlags.
int FolderItem::setVisible(bool visible) const
{
    if (m_snapshot)
        return withoutSnapshot().setVisible(visible);
    const std::uint16_t flags = finderFlags();
    return setFinderFlags(visible ? (flags & ~MacMetadata::kInvisibleFlag) : (flags | MacMetadata::kInvisibleFlag));
}

int FolderItem::MacVRefNum() const
{
    if (isNil())
        return 0;
    const ItemSnapshot* snapshot = currentSnapshot();
    Node node = snapshot ? nodeOf(*snapshot) : statNode(m_path, false);
    // An item that is not there yet belongs to the volume of the folder it would be made in. The
    // folder is followed, because a link to it may lead to another volume.
    if (!node.exists())
        node = statNode(folderOf(m_path), true);
    return node.exists() ? volumeNumberOf(node) : 0;
}

// The ID of the folder the item lies in, not of the item itself; a volume answers the fixed ID 1.
// A snapshot serves only when it knows the folder's ID, and otherwise the folder is looked at.
qint64 FolderItem::MacDirID() const
{
    if (isNil())
        return 0;
    if (isVolume())
        return 1;
    if (const ItemSnapshot* snapshot = currentSnapshot(); snapshot && snapshot->folderIdKnown)
        return snapshot->folderId;
    return ItemSnapshot::folderIdOf(folderOf(m_path));
}

qint64 FolderItem::nodeID() const
{
    if (isNil())
        return 0;
    // The fixed ID of a volume's root folder, whatever its inode is.
    if (isVolume())
        return 2;
    const ItemSnapshot* snapshot = currentSnapshot();
    const Node node = snapshot ? nodeOf(*snapshot) : statNode(m_path, false);
    return node.exists() ? nodeIdOf(node) : 0;
}

bool FolderItem::isVolume() const
{
    if (const ItemSnapshot* snapshot = listedSnapshot())
        return snapshot->volume;
    return !isNil() && isVolumePath(m_path);
}

// Climbing ends at a volume: a mount point has no parent here, although its path has one.
FolderItem FolderItem::Parent() const
{
    if (isNil() || isVolume())
        return {};
    return FolderItem(folderOf(m_path));
}

FolderItem FolderItem::TrueChild(const QString& name) const
{
    return trueChildNative(NameTexts::bytesOf(name));
}

// The folder is followed, so a child can be named through an alias to its folder. The child need
// not exist: nil comes back for a nil item, an illegal name or a parent that is no folder.
FolderItem FolderItem::trueChildNative(const QByteArray& name) const
{
    if (isNil() || !isLegalName(name) || !statNode(m_path, true).isDirectory())
        return {};
    return FolderItem(join(m_path, name));
}

// TrueChild with an alias resolved to what it leads to. Alias() is false for a child that does not
// exist, so such a child is returned as it is and a caller can go on to create it.
FolderItem FolderItem::Child(const QString& name) const
{
    const FolderItem child = TrueChild(name);
    if (child.isNil() || !child.Alias())
        return child;
    char resolved[PATH_MAX];
    // realpath resolves the whole chain, links among the folders on the way included, so the
    // result may lie far from this folder.
    if (::realpath(child.m_path.constData(), resolved))
        return FolderItem(QByteArray(resolved));
    // ENOENT means that something the link names is missing. Other failures, such as a loop of
    // links or a folder that may not be searched, give nil.
    if (errno != ENOENT)
        return {};
    // A broken alias: the item it names, which does not exist.
    QByteArray link(PATH_MAX, '\0');
    const ssize_t n = ::readlink(child.m_path.constData(), link.data(), static_cast<size_t>(link.size()));
    if (n <= 0)
        return {};
    // readlink writes no closing NUL; its count is the length of the link's text.
    link.truncate(n);
    // A relative link counts from the folder it lies in, and fromNativePath settles the dots: the
    // link ../b in /x/y gives /x/b.
    return fromNativePath(link.startsWith('/') ? link : join(m_path, link));
}

QList<FolderItem> FolderItem::children() const
{
    QList<FolderItem> items;
    if (isNil())
        return items;
    int error = 0;
    for (const QByteArray& name : FolderListing::listedNames(m_path, &error))
        items.append(FolderItem(join(m_path, name)));
    return items;
}

// Lists the folder at each call, as TrueItem does, so a loop over Count and Item reads it again at
// every step. children() gives the items in one reading.
int FolderItem::Count() const
{
    return static_cast<int>(children().size());
}

// The index counts from 1, so 1 is the first of children(). An index outside the list gives nil.
FolderItem FolderItem::TrueItem(int index) const
{
    const QList<FolderItem> items = children();
    if (index < 1 || index > items.size())
        return {};
    return items[index - 1];
}

// Goes back through the name so that Child can resolve an alias. This needs NameTexts::bytesOf to
// undo what NameTexts::of did to the name.
FolderItem FolderItem::Item(int index) const
{
    const FolderItem item = TrueItem(index);
    return item.isNil() ? item : Child(item.Name());
}

// Counts the data, not the resource fork. A link is not followed and gives the length of the path
// it holds; a folder or a missing item gives 0.
qint64 FolderItem::Length() const
{
    if (isNil())
        return 0;
    const ItemSnapshot* snapshot = currentSnapshot();
    const Node node = snapshot ? nodeOf(*snapshot) : statNode(m_path, false);
    return node.exists() && !node.isDirectory() ? static_cast<qint64>(node.info.stx_size) : 0;
}

// Tries the date kept in the metadata, then the birth time if the file system reports one, and
// then answers a total of zero for not known. Metadata that cannot be read count as having no
// date, so the birth time still serves. nullopt is kept for an item that is not there.
std::optional<Date> FolderItem::CreationDate() const
{
    const ItemSnapshot* snapshot = currentSnapshot();
    // A nil item gets a Node with ENOENT, so the one exists() test below covers nil and missing
    // items alike.
    const Node node = snapshot ? nodeOf(*snapshot) : isNil() ? Node{ENOENT, {}} : statNode(m_path, false);
    if (!node.exists())
        return std::nullopt;
    std::optional<MacMetadata> scratch;     // made only when the disk is read
    int error = 0;
    const MacMetadata& metadata = metadataNow(scratch, error);
    if (error == 0 && metadata.creationDate() != 0)
        return catalogDate(metadata.creationDate());
    if (node.info.stx_mask & STATX_BTIME)
        return dateOf(node.info.stx_btime);
    return Date::fromTotalSeconds(0);
}

std::optional<Date> FolderItem::ModificationDate() const
{
    const ItemSnapshot* snapshot = currentSnapshot();
    const Node node = snapshot ? nodeOf(*snapshot) : isNil() ? Node{ENOENT, {}} : statNode(m_path, false);
    if (!node.exists())
        return std::nullopt;
    return dateOf(node.info.stx_mtime);
}

std::optional<Date> FolderItem::AccessDate() const
{
    const ItemSnapshot* snapshot = currentSnapshot();
    const Node node = snapshot ? nodeOf(*snapshot) : isNil() ? Node{ENOENT, {}} : statNode(m_path, false);
    if (!node.exists())
        return std::nullopt;
    return dateOf(node.info.stx_atime);
}

// This is the ctime, which the kernel sets itself when the data or attributes change; utimensat
// cannot set it to a chosen date.
std::optional<Date> FolderItem::AttributeModificationDate() const
{
    const ItemSnapshot* snapshot = currentSnapshot();
    const Node node = snapshot ? nodeOf(*snapshot) : isNil() ? Node{ENOENT, {}} : statNode(m_path, false);
    if (!node.exists())
        return std::nullopt;
    return dateOf(node.info.stx_ctime);
}

// The file system has no such date to fall back on, so metadata that cannot be read give nullopt.
// A date that was not set comes back as a total of zero.
std::optional<Date> FolderItem::BackupDate() const
{
    std::optional<MacMetadata> scratch;     // made only when the disk is read
    int error = 0;
    if (!Exists())
        return std::nullopt;
    const MacMetadata& metadata = metadataNow(scratch, error);
    if (error != 0)
        return std::nullopt;
    return catalogDate(metadata.backupDate());
}

namespace {

// utimensat takes both stamps in one call, so the one not meant gets UTIME_OMIT and stays as it
// is. AT_SYMLINK_NOFOLLOW dates a link itself, in step with the getters, which do not follow
// either.
int setTimes(const QByteArray& path, const Date& date, bool modification)
{
    const struct timespec stamp = {static_cast<time_t>(date.unixSeconds()), 0};
    const struct timespec omit = {0, UTIME_OMIT};
    const struct timespec times[2] = {modification ? omit : stamp, modification ? stamp : omit};
    if (::utimensat(AT_FDCWD, path.constData(), times, AT_SYMLINK_NOFOLLOW) != 0)
        return ResultCodes::fromErrno(errno);
    return 0;
}

}

int FolderItem::setModificationDate(const Date& date) const
{
    // Declared ahead of the change so that it outlives it, whichever way the method returns.
    const ItemSnapshot::AfterWrite afterWrite(m_path);
    return isNil() ? ResultCodes::kFileNotFound : setTimes(m_path, date, true);
}

int FolderItem::setAccessDate(const Date& date) const
{
    const ItemSnapshot::AfterWrite afterWrite(m_path);
    return isNil() ? ResultCodes::kFileNotFound : setTimes(m_path, date, false);
}

// The date goes into the metadata, since Linux has no call that sets a file's birth time.
// CreationDate looks there first.
int FolderItem::setCreationDate(const Date& date) const
{
    std::uint32_t seconds = 0;
    if (!toCatalogSeconds(date, seconds))
        return ResultCodes::kParamErr;
    return updateMetadata([&](MacMetadata& metadata) { metadata.setCreationDate(seconds); });
}

int FolderItem::setBackupDate(const Date& date) const
{
    std::uint32_t seconds = 0;
    if (!toCatalogSeconds(date, seconds))
        return ResultCodes::kParamErr;
    return updateMetadata([&](MacMetadata& metadata) { metadata.setBackupDate(seconds); });
}

// Reads from the disk and not from the snapshot, so what was changed since the snapshot was taken
// is kept. When the reading fails nothing is written, because the write would put this one change
// in place of metadata that were not read.
int FolderItem::updateMetadata(const std::function<void(MacMetadata&)>& change) const
{
    MacMetadata metadata;
    if (const int error = readMetadata(metadata); error != 0)
        return error;
    change(metadata);
    return writeMetadata(metadata);
}

// 0 stands for a missing item, for metadata that cannot be read and for an empty fork.
// metadataError tells the second case from the third.
qint64 FolderItem::ResourceForkLength() const
{
    std::optional<MacMetadata> scratch;     // made only when the disk is read
    int error = 0;
    if (!Exists())
        return 0;
    const MacMetadata& metadata = metadataNow(scratch, error);
    if (error != 0)
        return 0;
    return metadata.sidecar().resourceFork().size();
}

std::unique_ptr<ItemResourceFork> FolderItem::OpenResourceFork(int* error) const
{
    if (m_snapshot)
        return withoutSnapshot().OpenResourceFork(error);
    if (!Exists() || Directory()) {
        if (error)
            *error = isNil() || !Exists() ? ResultCodes::kFileNotFound : ResultCodes::kNotAFile;
        return nullptr;
    }
    return ItemResourceFork::open(m_path, error);
}

std::unique_ptr<ItemResourceFork> FolderItem::CreateResourceFork(const QString& fileType, int* error) const
{
    if (m_snapshot)
        return withoutSnapshot().CreateResourceFork(fileType, error);
    Q_UNUSED(fileType);
    if (!Exists() || Directory() || Locked()) {
        // The code follows the order of the tests above, so a missing item is reported as missing
        // before the questions of folder and lock arise.
        if (error)
            *error = !Exists() ? ResultCodes::kFileNotFound : Directory() ? ResultCodes::kNotAFile : ResultCodes::kFileLocked;
        return nullptr;
    }
    return ItemResourceFork::create(m_path, error);
}

bool FolderItem::isResourceForkOpen() const
{
    return !isNil() && ItemResourceFork::isOpen(m_path);
}

// Empty also when the metadata cannot be read. A caller who must not take that for an empty fork
// asks metadataError.
QByteArray FolderItem::resourceForkBytes() const
{
    std::optional<MacMetadata> scratch;     // made only when the disk is read
    int error = 0;
    if (!Exists())
        return {};
    const MacMetadata& metadata = metadataNow(scratch, error);
    if (error != 0)
        return {};
    return metadata.sidecar().resourceFork();
}

// Locked() is false for a missing item, which is then refused further on, in writeMetadata at the
// latest.
int FolderItem::setResourceForkBytes(const QByteArray& bytes) const
{
    if (m_snapshot)
        return withoutSnapshot().setResourceForkBytes(bytes);
    if (Locked())
        return ResultCodes::kFileLocked;
    return updateMetadata([&](MacMetadata& metadata) { metadata.sidecar().setResourceFork(bytes); });
}

int FolderItem::readMetadata(MacMetadata& metadata) const
{
    if (isNil())
        return ResultCodes::kFileNotFound;
    return Sidecar::read(m_path, metadata);
}

// Tells metadata that cannot be read from metadata that are merely empty, which several getters
// answer alike.
int FolderItem::metadataError() const
{
    std::optional<MacMetadata> scratch;
    int error = 0;
    metadataNow(scratch, error);
    return error;
}

int FolderItem::writeMetadata(const MacMetadata& metadata) const
{
    const ItemSnapshot::AfterWrite afterWrite(m_path);
    // Without this test a sidecar could be written for an item that is not there. A broken link
    // passes, since it is not followed.
    if (!statNode(m_path, false).exists())
        return ResultCodes::kFileNotFound;
    return Sidecar::write(m_path, metadata);
}

QString FolderItem::codeOf(bool creator) const
{
    if (!Exists())
        return {};
    const ItemSnapshot* snapshot = currentSnapshot();
    // An alias to a folder answers fixed codes whatever its metadata hold, so this comes before
    // they are read. A statted snapshot already knows where the link leads; without one the link
    // is followed.
    if (Alias() && (snapshot ? snapshot->linkToFolder : statNode(m_path, true).isDirectory()))
        return creator ? QStringLiteral("MACS") : QStringLiteral("fdrp");
    // A folder has no codes to give, and setMacCodes refuses to store any for it.
    if (Directory())
        return {};
    std::optional<MacMetadata> scratch;     // made only when the disk is read
    int error = 0;
    const MacMetadata& metadata = metadataNow(scratch, error);
    return MacRoman::decode(creator ? metadata.creator() : metadata.type());
}

QString FolderItem::MacType() const
{
    return codeOf(false);
}

QString FolderItem::MacCreator() const
{
    return codeOf(true);
}

namespace {

// A four-character code as its bytes; false for anything else.
bool codeBytes(const QString& code, QByteArray& bytes)
{
    // An empty code is let through, as is one of exactly four characters.
    if (!code.isEmpty() && code.size() != 4)
        return false;
    // Mac Roman, as the Finder keeps them; a character it lacks makes no code.
    bytes = MacRoman::encode(code);
    // Whatever encode puts in the place of a character Mac Roman lacks decodes to something else,
    // and the comparison fails.
    return MacRoman::decode(bytes) == code;
}

}

// A nullopt leaves its value as it is. Both codes are checked before the metadata are read, so a
// bad one changes nothing, and up to three changes go out in a single write.
int FolderItem::setMacCodes(const std::optional<QString>& type, const std::optional<QString>& creator,
                            std::optional<bool> extensionHidden) const
{
    if (m_snapshot)
        return withoutSnapshot().setMacCodes(type, creator, extensionHidden);
    QByteArray typeBytes;
    QByteArray creatorBytes;
    if ((type && !codeBytes(*type, typeBytes)) || (creator && !codeBytes(*creator, creatorBytes)))
        return ResultCodes::kParamErr;
    // A folder keeps its window's bounds where a file keeps these codes.
    if ((type || creator) && Directory())
        return ResultCodes::kNotAFile;
    return updateMetadata([&](MacMetadata& metadata) {
        if (type)
            metadata.setType(typeBytes);
        if (creator)
            metadata.setCreator(creatorBytes);
        if (extensionHidden)
            metadata.setExtensionHidden(*extensionHidden);
    });
}

int FolderItem::setMacType(const QString& code) const
{
    return setMacCodes(code, std::nullopt);
}

int FolderItem::setMacCreator(const QString& code) const
{
    return setMacCodes(std::nullopt, code);
}

// Joins the flags kept in the metadata, the alias bit worked out from what the item is, and the
// folder's hidden list. The list can add the invisible flag but not clear it. The error is
// dropped, so the other two sources still count when the metadata cannot be read.
std::uint16_t FolderItem::finderFlags() const
{
    if (!Exists())
        return 0;
    std::optional<MacMetadata> scratch;     // made only when the disk is read
    int error = 0;
    std::uint16_t flags = metadataNow(scratch, error).finderFlags();
    if (Alias())
        flags |= 0x8000;
    const ItemSnapshot* snapshot = listedSnapshot();
    const bool listed = snapshot ? snapshot->listedHidden
                                 : !isVolume() && HiddenList::contains(folderOf(m_path), baseNameOf(m_path));
    if (listed)
        flags |= MacMetadata::kInvisibleFlag;
    return flags;
}

int FolderItem::setFinderFlags(std::uint16_t flags) const
{
    if (m_snapshot)
        return withoutSnapshot().setFinderFlags(flags);
    if (!Exists())
        return ResultCodes::kFileNotFound;
    if (isVolume())
        return ResultCodes::kAccessDenied;
    // The alias bit describes what the item is; it is not stored.
    const int error = updateMetadata([&](MacMetadata& metadata) { metadata.setFinderFlags(flags & ~std::uint16_t(0x8000)); });
    if (error != 0)
        return error;
    // The invisible flag goes to both places because finderFlags reads both: cleared in the
    // metadata alone, an item still on the list would stay hidden.
    return HiddenList::set(folderOf(m_path), baseNameOf(m_path), flags & MacMetadata::kInvisibleFlag);
}

// Goes by the flag in the metadata; the mode that setLocked changes as well is not looked at here.
// Metadata that cannot be read count as not locked.
bool FolderItem::Locked() const
{
    if (!Exists())
        return false;
    std::optional<MacMetadata> scratch;     // made only when the disk is read
    int error = 0;
    const MacMetadata& metadata = metadataNow(scratch, error);
    return error == 0 && metadata.locked();
}

int FolderItem::setLocked(bool locked) const
{
    if (m_snapshot)
        return withoutSnapshot().setLocked(locked);
    // The mode changes besides the sidecar.
    const ItemSnapshot::AfterWrite afterWrite(m_path);
    if (!Exists())
        return ResultCodes::kFileNotFound;
    if (isVolume())
        return ResultCodes::kAccessDenied;
    MacMetadata metadata;
    if (const int error = readMetadata(metadata); error != 0)
        return error;
    const Node node = statNode(m_path, false);
    // The permission bits with setuid, setgid and sticky, so that the chmod below keeps those
    // three.
    const mode_t mode = node.info.stx_mode & 07777;
    const bool isLink = node.isLink();
    // Locking writes the metadata first and takes the write bits away after; unlocking goes the
    // other way round. Either way a failure in the first step leaves the second undone, so an
    // unlock whose chmod fails leaves the item marked as locked.
    if (locked) {
        metadata.setLocked(true);
        if (const int error = writeMetadata(metadata); error != 0)
            return error;
        // Takes the write bit from owner, group and others: 0644 becomes 0444. A link is left out
        // because chmod follows it and would change its target.
        if (!isLink && ::chmod(m_path.constData(), mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)) != 0)
            return ResultCodes::fromErrno(errno);
        return 0;
    }
    // Only the owner gets the write bit back, whoever had it before the lock: 0444 becomes 0644.
    if (!isLink && ::chmod(m_path.constData(), mode | S_IWUSR) != 0)
        return ResultCodes::fromErrno(errno);
    metadata.setLocked(false);
    return writeMetadata(metadata);
}

QString FolderItem::comment() const
{
    if (!Exists())
        return {};
    std::optional<MacMetadata> scratch;     // made only when the disk is read
    int error = 0;
    const MacMetadata& metadata = metadataNow(scratch, error);
    return error == 0 ? metadata.comment() : QString();
}

// Needs no withoutSnapshot() step, since neither readMetadata nor writeMetadata looks at the
// snapshot.
int FolderItem::setComment(const QString& comment) const
{
    return updateMetadata([&](MacMetadata& metadata) { metadata.setComment(comment); });
}

bool FolderItem::extensionHidden() const
{
    if (!Exists())
        return false;
    std::optional<MacMetadata> scratch;     // made only when the disk is read
    int error = 0;
    const MacMetadata& metadata = metadataNow(scratch, error);
    return error == 0 && metadata.extensionHidden();
}

int FolderItem::setExtensionHidden(bool hidden) const
{
    return updateMetadata([&](MacMetadata& metadata) { metadata.setExtensionHidden(hidden); });
}

namespace {

// Removes an empty folder: only our bookkeeping may be left in it, and it goes with the folder.
int removeFolder(const QByteArray& path)
{
    // A folder whose items went one by one is empty by now: only one that is not is looked into.
    if (::rmdir(path.constData()) == 0)
        return 0;
    int error = 0;
    bool empty = true;
    const int fd = FolderListing::openFolder(path);
    if (fd >= 0) {
        QList<QByteArray> leftovers;
        error = FolderListing::walk(fd, [&](const QByteArray& name) {
            if (FolderListing::isBookkeeping(name))
                leftovers.append(name);
            else
                empty = false;
        });
        // Nothing is removed until the whole folder has been read without an error and found to
        // hold bookkeeping alone, so a folder with other items in it keeps its bookkeeping.
        if (error == 0 && empty) {
            for (const QByteArray& name : leftovers)
                ::unlinkat(fd, name.constData(), 0);
        }
        ::close(fd);
    }
    // A folder that could not be opened leaves empty true, and the second rmdir then supplies the
    // result code.
    if (!empty)
        return ResultCodes::kFileBusy;
    if (::rmdir(path.constData()) != 0)
        return ResultCodes::fromErrno(errno);
    return 0;
}

}

// Does not descend: a folder may hold nothing but bookkeeping, so its items have to be deleted
// first. After the item its sidecar and its entry in the hidden list go too. What happens to those
// two does not change the answer, as the item itself is gone by then.
int FolderItem::Delete() const
{
    if (isNil())
        return ResultCodes::kFileNotFound;
    const ItemSnapshot::AfterWrite afterWrite(m_path);
    // What a listing saw a moment ago (a batch of deletes took it) stands in for a fresh look:
    // unlink and rmdir find out themselves whether the item is still what it was.
    const ItemSnapshot* snapshot = listedSnapshot();
    const Node node = snapshot ? nodeOf(*snapshot) : statNode(m_path, false);
    if (!node.exists())
        return ResultCodes::fromErrno(node.error);
    if (isVolume())
        return ResultCodes::kAccessDenied;
    if (Locked())
        return ResultCodes::kFileLocked;
    // The kind may come from the snapshot and be out of date. If unlink then meets a folder, the
    // second try runs without a snapshot and looks afresh, so it cannot come round again.
    if (node.isDirectory()) {
        if (const int error = removeFolder(m_path); error != 0)
            return error;
    } else if (::unlink(m_path.constData()) != 0) {
        // Made a folder since it was seen.
        if (snapshot && errno == EISDIR)
            return withoutSnapshot().Delete();
        return ResultCodes::fromErrno(errno);
    }
    // A snapshot that saw no sidecar spares this call, and one that saw no hidden entry spares the
    // next. Without a snapshot both are tried whether or not there is something to remove.
    if (!snapshot || snapshot->hasSidecar)
        ::unlink(sidecarPathOf(m_path).constData());
    if (!snapshot || snapshot->listedHidden)
        HiddenList::set(folderOf(m_path), baseNameOf(m_path), false);
    return 0;
}

int FolderItem::renameTo(const QString& newName, FolderItem* renamed) const
{
    if (m_snapshot)
        return withoutSnapshot().renameTo(newName, renamed);
    ItemMoves::Look item;
    if (isNil() || ItemMoves::look(m_path, item) != 0)
        return ResultCodes::kFileNotFound;
    if (item.folder && isVolumePath(m_path))
        return ResultCodes::kAccessDenied;
    const QByteArray name = NameTexts::bytesOf(newName);
    // The limit counts bytes, not characters: 128 letters of two bytes each make 256 and are
    // refused.
    if (name.size() > 255)
        return ResultCodes::kBadName;
    // Besides illegal names this refuses those with a meaning of their own beside other items: an
    // ordinary item under one of them would be taken for bookkeeping.
    if (!isLegalName(name) || Sidecar::isSidecarName(name) || name == ".hidden")
        return ResultCodes::kParamErr;
    const QByteArray target = join(folderOf(m_path), name);
    // The name it already has counts as success, with nothing moved. The result then keeps the
    // picked identity because it is a copy of this item.
    if (target == m_path) {
        if (renamed)
            *renamed = *this;
        return 0;
    }
    int error = ItemMoves::move(m_path, target, item);
    // The name is taken by this very item (a case-only change on a case-folding file system):
    // no other item is in the way, and the change goes through a temporary name.
    if (error == ResultCodes::kDuplicateName && ItemMoves::sameEntry(m_path, target))
        error = ItemMoves::moveThroughTemporary(m_path, target);
    if (error != 0)
        return error;
    if (renamed) {
        // The same object under its new name: what was picked still names it.
        *renamed = FolderItem(target);
        renamed->m_picked = m_picked;
    }
    return 0;
}

// Goes beyond comparing the paths, since two spellings can name one entry where the file system
// folds case.
bool FolderItem::isSameEntryAs(const FolderItem& other) const
{
    return !m_path.isEmpty() && !other.m_path.isEmpty() && ItemMoves::sameEntry(m_path, other.m_path);
}

int FolderItem::moveTo(const FolderItem& folder, FolderItem* moved) const
{
    if (m_snapshot)
        return withoutSnapshot().moveTo(folder, moved);
    if (!Exists() || folder.isNil())
        return ResultCodes::kFileNotFound;
    if (isVolume())
        return ResultCodes::kAccessDenied;
    // The name goes over as bytes and not through text, so the move cannot alter it. Nil here
    // means that the destination is no folder.
    const FolderItem target = folder.trueChildNative(baseNameOf(m_path));
    if (target.isNil())
        return ResultCodes::kDirNotFound;
    if (const int error = ItemMoves::move(m_path, target.m_path); error != 0)
        return error;
    if (moved)
        *moved = target;
    return 0;
}

// The sidecars change places along with the files, so each file keeps its own metadata under its
// new name.
int FolderItem::exchangeWith(const FolderItem& other) const
{
    return exchange(other, true);
}

// The sidecars stay where they are: each path keeps its sidecar and gets the other's file.
int FolderItem::exchangeDataWith(const FolderItem& other) const
{
    return exchange(other, false);
}

int FolderItem::exchange(const FolderItem& other, bool withSidecars) const
{
    if (m_snapshot || other.m_snapshot)
        return withoutSnapshot().exchange(other.withoutSnapshot(), withSidecars);
    const ItemSnapshot::AfterWrite afterWrite;
    if (!Exists() || !other.Exists())
        return ResultCodes::kFileNotFound;
    if (isVolume() || other.isVolume())
        return ResultCodes::kAccessDenied;
    // Exchanging a file with itself would leave nothing for the caller to keep.
    if (sameFile(m_path, other.m_path))
        return ResultCodes::kParamErr;
    // Swaps the two names in one step, so neither is missing at any moment. It works only within
    // one mounted file system, and a failure here leaves both as they were.
    if (::renameat2(AT_FDCWD, m_path.constData(), AT_FDCWD, other.m_path.constData(), RENAME_EXCHANGE) != 0)
        return ResultCodes::fromErrno(errno);
    if (!withSidecars)
        return 0;
    const QByteArray mine = sidecarPathOf(m_path);
    const QByteArray theirs = sidecarPathOf(other.m_path);
    // With a single sidecar there is nothing to exchange, and a plain rename carries it over to
    // the other item. With none the work is done.
    const bool haveMine = exists(mine);
    const bool haveTheirs = exists(theirs);
    int result = 0;
    if (haveMine && haveTheirs)
        result = ::renameat2(AT_FDCWD, mine.constData(), AT_FDCWD, theirs.constData(), RENAME_EXCHANGE);
    else if (haveMine)
        result = ::rename(mine.constData(), theirs.constData());
    else if (haveTheirs)
        result = ::rename(theirs.constData(), mine.constData());
    if (result != 0) {
        // Contents without their sidecars would wear the other's metadata: swap back.
        const int error = ResultCodes::fromErrno(errno);
        ::renameat2(AT_FDCWD, m_path.constData(), AT_FDCWD, other.m_path.constData(), RENAME_EXCHANGE);
        // The code was taken from errno before the swap back, which may set errno anew.
        return error;
    }
    return 0;
}

int FolderItem::CreateAsFolder() const
{
    const ItemSnapshot::AfterWrite afterWrite(m_path);
    if (isNil())
        return ResultCodes::kFileNotFound;
    // The process's umask takes its bits from 0777. A name that is already there makes mkdir fail,
    // so nothing is replaced.
    if (::mkdir(m_path.constData(), 0777) != 0)
        return ResultCodes::fromErrno(errno);
    return 0;
}

int FolderItem::CopyFileTo(const FolderItem& folder) const
{
    if (isNil() || folder.isNil())
        return ResultCodes::kFileNotFound;
    const FolderItem target = folder.trueChildNative(baseNameOf(m_path));
    if (target.isNil())
        return ResultCodes::kDirNotFound;
    return CopyTo(target);
}

// target is the new item itself and not the folder to put it in; CopyFileTo makes the one from the
// other. A name already taken is refused, also when a broken link holds it.
int FolderItem::CopyTo(const FolderItem& target) const
{
    if (m_snapshot)
        return withoutSnapshot().CopyTo(target);
    const ItemSnapshot::AfterWrite afterWrite;
    if (isNil() || target.isNil() || !Exists())
        return ResultCodes::kFileNotFound;
    if (isVolume())
        return ResultCodes::kAccessDenied;
    if (!isLegalName(baseNameOf(target.m_path)) || Sidecar::isSidecarName(baseNameOf(target.m_path)))
        return ResultCodes::kParamErr;
    if (!statNode(folderOf(target.m_path), true).isDirectory())
        return ResultCodes::kDirNotFound;
    if (exists(target.m_path))
        return ResultCodes::kDuplicateName;
    if (const int error = TreeCopy::copy(m_path, target.m_path); error != 0)
        return error;
    // A hidden list belongs to one folder, so the copy needs an entry in its own folder's list. An
    // error from here comes after the copy has been made.
    if (HiddenList::contains(folderOf(m_path), baseNameOf(m_path)))
        return HiddenList::set(folderOf(target.m_path), baseNameOf(target.m_path), true);
    return 0;
}

int FolderItem::makeAliasAt(const FolderItem& alias) const
{
    if (m_snapshot)
        return withoutSnapshot().makeAliasAt(alias);
    const ItemSnapshot::AfterWrite afterWrite(alias.m_path);
    if (!Exists() || alias.isNil())
        return ResultCodes::kFileNotFound;
    if (!isLegalName(baseNameOf(alias.m_path)) || Sidecar::isSidecarName(baseNameOf(alias.m_path)))
        return ResultCodes::kParamErr;
    // The link holds this item's absolute path, so the link can be moved and still works, but it
    // breaks when the item moves. symlink fails on a name that exists.
    if (::symlink(m_path.constData(), alias.m_path.constData()) != 0)
        return ResultCodes::fromErrno(errno);
    return 0;
}

std::unique_ptr<BinaryStream> FolderItem::OpenAsBinaryFile(bool write, int* error) const
{
    if (isNil()) {
        if (error)
            *error = ResultCodes::kFileNotFound;
        return nullptr;
    }
    return BinaryStream::open(m_path, write ? BinaryStream::Mode::ReadWrite : BinaryStream::Mode::Read, error);
}

std::unique_ptr<BinaryStream> FolderItem::CreateBinaryFile(const QString& fileType, int* error) const
{
    if (m_snapshot)
        return withoutSnapshot().CreateBinaryFile(fileType, error);
    Q_UNUSED(fileType);
    if (isNil() || Directory()) {
        if (error)
            *error = isNil() ? ResultCodes::kFileNotFound : ResultCodes::kNotAFile;
        return nullptr;
    }
    return BinaryStream::create(m_path, error);
}

std::unique_ptr<TextInputStream> FolderItem::OpenAsTextFile(int* error) const
{
    if (isNil()) {
        if (error)
            *error = ResultCodes::kFileNotFound;
        return nullptr;
    }
    return TextInputStream::open(m_path, error);
}

std::unique_ptr<TextOutputStream> FolderItem::AppendToTextFile(int* error) const
{
    if (isNil()) {
        if (error)
            *error = ResultCodes::kFileNotFound;
        return nullptr;
    }
    return TextOutputStream::append(m_path, error);
}

std::unique_ptr<TextOutputStream> FolderItem::CreateTextFile(int* error) const
{
    if (m_snapshot)
        return withoutSnapshot().CreateTextFile(error);
    if (isNil() || Directory()) {
        if (error)
            *error = isNil() ? ResultCodes::kFileNotFound : ResultCodes::kNotAFile;
        return nullptr;
    }
    return TextOutputStream::create(m_path, error);
}

QString FolderItem::startupVolumeName()
{
    return QStringLiteral("File System");
}

namespace {

// Guards applicationFolderOverride, which is shared by all threads.
QMutex applicationFolderMutex;
QString applicationFolderOverride;

}

FolderItem FolderItem::ApplicationFolder()
{
    {
        // Held while the override is tested and copied into an item, and let go before the usual
        // answer, which does not touch the shared string.
        QMutexLocker lock(&applicationFolderMutex);
        if (!applicationFolderOverride.isEmpty())
            return fromPath(applicationFolderOverride);
    }
    return fromPath(QCoreApplication::applicationDirPath());
}

// Setting an empty string ends the override, and ApplicationFolder goes back to the folder of the
// running program.
void FolderItem::setApplicationFolderForTesting(const QString& folder)
{
    QMutexLocker lock(&applicationFolderMutex);
    applicationFolderOverride = folder;
}

// The general place for settings, which programs share, and not a folder of this program's own.
// Where Qt can name no such place it gives an empty string, and cleanPath makes an empty path of
// it.
FolderItem FolderItem::PreferencesFolder()
{
    return fromPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
}

FolderItem FolderItem::DesktopFolder()
{
    return fromPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

int FolderItem::VolumeCount()
{
    return static_cast<int>(MountTable::volumes().size());
}

// Counts from 0, unlike TrueItem, so the last volume is VolumeCount() - 1. The mounts are asked
// for at each call, so an index holds only as long as they stay the same.
FolderItem FolderItem::Volume(int index)
{
    const QList<MountTable::Mount> volumes = MountTable::volumes();
    if (index < 0 || index >= volumes.size())
        return {};
    return FolderItem(volumes[index].mountPoint);
}

FolderItem FolderItem::GetFolderItem(const QString& hfsPath)
{
    return lookup(hfsPath, true);
}

FolderItem FolderItem::GetTrueFolderItem(const QString& hfsPath)
{
    return lookup(hfsPath, false);
}

// Reads a path with colons. The first field names a volume, unless there is no colon or one stands
// in front; then the walk starts at the application folder. Each further field is a child of the
// item before it, so a folder missing midway gives nil, while a missing last item comes back for
// the caller to create. Disk:Docs:a.txt takes the volume Disk, then Docs in it, then a.txt.
FolderItem FolderItem::lookup(const QString& hfsPath, bool resolveAliases)
{
    if (hfsPath.isEmpty())
        return ApplicationFolder();
    QStringList fields = hfsPath.split(QLatin1Char(':'));
    // "A:B:" names B, as "A:B" does.
    if (fields.size() > 1 && fields.last().isEmpty())
        fields.removeLast();
    FolderItem item;
    // ":a:b" splits into an empty field, a and b. The empty one stands for the leading colon and
    // is dropped, or it would climb out of the application folder. ":" leaves no field and gives
    // that folder itself; "::" leaves one empty field and gives its parent.
    if (!hfsPath.contains(QLatin1Char(':')) || hfsPath.startsWith(QLatin1Char(':'))) {
        item = ApplicationFolder();
        if (hfsPath.startsWith(QLatin1Char(':')))
            fields.removeFirst();
    } else {
        const QString volumeName = fields.takeFirst();
        // Names are compared exactly, case included, and the first match in the table is taken
        // when two volumes share a name.
        for (const MountTable::Mount& mount : MountTable::volumes()) {
            const FolderItem volume(mount.mountPoint);
            if (volume.Name() == volumeName) {
                item = volume;
                break;
            }
        }
        if (item.isNil())
            return {};
    }
    for (const QString& field : fields) {
        if (field.isEmpty()) {
            // "::" climbs one folder, as on the Mac.
            item = item.Parent();
            if (item.isNil())
                return {};
            continue;
        }
        QString name = field;
        // A native name may hold a colon but no slash, while in these paths the colon divides the
        // fields. So a slash in a field is passed on as a colon: 10/30 asks for the child 10:30.
        name.replace(QLatin1Char('/'), QLatin1Char(':'));
        // Even unresolved, an alias midway is passed through, because trueChildNative follows the
        // folder it looks in. The choice shows in the path that results, and in whether a last
        // field that is an alias gives the alias or its target.
        item = resolveAliases ? item.Child(name) : item.TrueChild(name);
        if (item.isNil())
            return {};
    }
    return item;
}
