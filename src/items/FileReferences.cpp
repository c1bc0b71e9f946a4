/*
 * Builds 80-byte item references and resolves them through one process-wide table from volume and
 * folder ID to path. makeRef enters the item's containing folder, and the item itself if it is a
 * folder; resolveRef takes the containing folder's ID from the block, finds that folder through
 * the table and searches its children for the node ID. A reference therefore stops resolving once
 * its folder drops out of the table, unless that folder is a volume's root. Stored paths and names
 * are only hints, checked against the IDs before an item is returned.
 */
#include "items/FileReferences.h"

#include "formats/ResultCodes.h"

#include <QHash>

#include <deque>
#include <mutex>

namespace FileReferences {

namespace {

constexpr char kMarker[] = "PnFR";
constexpr int kVRefNumAt = 4;
constexpr int kHintLengthAt = 6;
constexpr int kHintWholeAt = 7;
constexpr int kNodeIDAt = 8;
constexpr int kParentIDAt = 16;
constexpr int kHintAt = 24;
constexpr int kHintSize = kRefSize - kHintAt;
constexpr std::uint32_t kRootID = 2;
constexpr std::uint32_t kRootParentID = 1;
// Enough for every folder a session looks at; the oldest are forgotten first.
constexpr std::size_t kMaxFolders = 8192;

struct Key {
    int vRefNum;
    std::uint32_t dirID;
    friend bool operator==(const Key&, const Key&) = default;
};

size_t qHash(const Key& key, size_t seed = 0)
{
    // The volume number fills bits 32 to 47 above the folder ID: volume -1 with folder 5 gives
    // 0x0000FFFF00000005.
    return ::qHash((quint64(quint16(key.vRefNum)) << 32) | key.dirID, seed);
}

struct Registry {
    std::mutex lock;
    QHash<Key, QByteArray> folders;      // native paths
    // Holds the same keys as folders, each once, oldest first; remember must change both under the
    // lock.
    std::deque<Key> order;
};

Registry& registry()
{
    static Registry instance;
    return instance;
}

std::uint32_t low32(qint64 id)
{
    return static_cast<std::uint32_t>(id);
}

QByteArray nativeName(const FolderItem& item)
{
    const QByteArray& path = item.nativePath();
    return path.mid(path.lastIndexOf('/') + 1);
}

// The child of folder that is the node nodeID, tried by the name hint first.
FolderItem childWithNode(const FolderItem& folder, const QByteArray& hint, bool whole, quint64 nodeID)
{
    // A cut-off hint names no child, or a different one, so it goes straight to the scan.
    if (whole) {
        const FolderItem named = folder.trueChildNative(hint);
        if (!named.isNil() && quint64(named.nodeID()) == nodeID)
            return named;
    }
    // Renamed since, or the name was longer than the hint: look for the node itself.
    for (const FolderItem& child : folder.children()) {
        if (quint64(child.nodeID()) == nodeID)
            return child;
    }
    return {};
}

}

FolderItem volumeOf(int vRefNum)
{
    for (int i = 0, n = FolderItem::VolumeCount(); i < n; ++i) {
        const FolderItem volume = FolderItem::Volume(i);
        if (volume.MacVRefNum() == vRefNum)
            return volume;
    }
    return {};
}

void remember(const FolderItem& folder)
{
    // A volume's root is found by its number under ID 2 and needs no entry.
    if (!folder.Directory() || folder.isVolume())
        return;
    const Key key{folder.MacVRefNum(), low32(folder.nodeID())};
    Registry& r = registry();
    const std::lock_guard guard(r.lock);
    // A known folder gets its current path but keeps its place in order; queuing the key twice
    // would later evict a live entry.
    if (r.folders.contains(key)) {
        r.folders[key] = folder.nativePath();
        return;
    }
    if (r.order.size() >= kMaxFolders) {
        r.folders.remove(r.order.front());
        r.order.pop_front();
    }
    r.folders.insert(key, folder.nativePath());
    r.order.push_back(key);
}

FolderItem folderOf(int vRefNum, std::uint32_t dirID)
{
    if (dirID == kRootID)
        return volumeOf(vRefNum);
    QByteArray path;
    {
        // The lock covers only the table lookup; the path is checked on disk after it is released.
        Registry& r = registry();
        const std::lock_guard guard(r.lock);
        path = r.folders.value(Key{vRefNum, dirID});
    }
    if (path.isEmpty())
        return {};
    // Moved, deleted or replaced since: the path no longer names that folder.
    const FolderItem folder = FolderItem::fromNativePath(path);
    if (!folder.Directory() || folder.MacVRefNum() != vRefNum || low32(folder.nodeID()) != dirID)
        return {};
    return folder;
}

MemoryBlock makeRef(const FolderItem& item)
{
    if (item.isNil() || !item.Exists())
        return {};
    MemoryBlock ref(kRefSize);
    if (ref.isNil())
        return ref;
    const bool volume = item.isVolume();
    const QByteArray name = volume ? QByteArray() : nativeName(item);
    ref.setStringValue(0, kMarker);
    ref.setInt16Value(kVRefNumAt, static_cast<std::int16_t>(item.MacVRefNum()));
    ref.setByte(kHintLengthAt, static_cast<std::uint8_t>(std::min<qsizetype>(name.size(), kHintSize)));
    // A 56-byte name is stored whole with flag 1; a 60-byte name keeps its first 56 bytes with
    // flag 0.
    ref.setByte(kHintWholeAt, name.size() <= kHintSize ? 1 : 0);
    ref.setUInt64Value(kNodeIDAt, static_cast<quint64>(item.nodeID()));
    ref.setUInt64Value(kParentIDAt, static_cast<quint64>(item.MacDirID()));
    ref.setStringValue(kHintAt, name.left(kHintSize));
    // resolveRef starts from the containing folder, so without this entry the new reference could
    // fail with kDirNotFound.
    if (!volume)
        remember(item.Parent());
    remember(item);
    return ref;
}

// item is assigned only on success and keeps its old value on every error.
int resolveRef(const MemoryBlock& ref, FolderItem& item)
{
    if (ref.isNil() || ref.Size() < kRefSize || ref.StringValue(0, 4) != kMarker)
        return ResultCodes::kParamErr;
    const int vRefNum = ref.Int16Value(kVRefNumAt);
    const quint64 nodeID = ref.UInt64Value(kNodeIDAt);
    const quint64 parentID = ref.UInt64Value(kParentIDAt);
    // The reference is to a volume itself, matched by number alone; hint and node ID are not
    // consulted.
    if (parentID == kRootParentID) {
        const FolderItem volume = volumeOf(vRefNum);
        if (volume.isNil())
            return ResultCodes::kFileNotFound;
        item = volume;
        return 0;
    }
    // The table is keyed by the low 32 bits, so parent 0x100000005 is looked up as 5; the child's
    // node ID is still compared in full.
    const FolderItem folder = folderOf(vRefNum, low32(static_cast<qint64>(parentID)));
    if (folder.isNil())
        return ResultCodes::kDirNotFound;
    // The hint's length comes from the block: one that runs past it is no reference of ours.
    const QByteArray hint = ref.StringValue(kHintAt, ref.Byte(kHintLengthAt));
    if (ref.lastError() != 0)
        return ResultCodes::kParamErr;
    const FolderItem found = childWithNode(folder, hint, ref.Byte(kHintWholeAt) == 1, nodeID);
    if (found.isNil())
        return ResultCodes::kFileNotFound;
    item = found;
    return 0;
}

}
