#pragma once

#include "items/BinaryStream.h"
#include "platform/Date.h"
#include "items/ItemIdentity.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class ItemResourceFork;
class ItemSnapshot;
class MacMetadata;
class TextInputStream;
class TextOutputStream;

// A file or folder named by an absolute POSIX path; the path need not exist. FolderItem is a
// cheap value: copy it freely. A default-constructed FolderItem is nil (isNil()); every
// question asked of nil gives the neutral answer (false, 0, empty, nil) and every operation on
// it gives -43. Each question reads the disk afresh, unless the item carries a snapshot
// (withSnapshot, childrenWithSnapshots): then the questions are answered from that one look
// until the program writes something that concerns the item. Operations always look again.
//
// Identity: MacVRefNum names the volume (the mount the item lies on), MacDirID is the node ID
// of the folder that contains the item (2 in a volume's root, 1 for a volume itself), and Name
// is the name in that folder. A volume is a mount point holding user files; it has no Parent.
// A symbolic link is the item's alias: Child follows it, TrueChild never does.
class FolderItem {
public:
    FolderItem() = default;                                 // nil
    // nil unless path is absolute; "." and ".." are folded away, symbolic links kept.
    static FolderItem fromPath(const QString& path);
    static FolderItem fromNativePath(const QByteArray& path);

    bool isNil() const { return m_path.isEmpty(); }
    QString path() const;                                  // "" for nil
    const QByteArray& nativePath() const { return m_path; }

    bool Exists() const;                                   // the link itself counts for an alias
    QString Name() const;                                  // a volume's name for a volume
    QString DisplayName() const;
    bool Directory() const;                                // a folder (an alias to one is a file)
    bool Alias() const;                                    // a symbolic link
    bool Visible() const;                                  // no dot name, no invisible flag, not in .hidden
    int setVisible(bool visible) const;                    // the Finder flag and the folder's .hidden

    int MacVRefNum() const;                                // 0 for nil or missing
    qint64 MacDirID() const;                               // 0 for nil or missing
    qint64 nodeID() const;                                 // a folder's own ID (2 for a volume)
    bool isVolume() const;

    FolderItem Parent() const;                             // nil for a volume
    FolderItem Child(const QString& name) const;           // resolves an alias of that name
    FolderItem TrueChild(const QString& name) const;       // never resolves
    FolderItem trueChildNative(const QByteArray& name) const;

    // Children in name order, aliases not resolved; sidecars and ".hidden" are never listed.
    int Count() const;
    FolderItem TrueItem(int index) const;                  // from 1; nil outside 1..Count()
    FolderItem Item(int index) const;                      // the same, aliases resolved
    QList<FolderItem> children() const;                    // all of TrueItem at once
    // The same items, each with a snapshot, all taken in one pass over the folder: for lists
    // that show or weigh many items.
    QList<FolderItem> childrenWithSnapshots() const;
    // The same for deleting them: what a delete asks (kind, existence, lock, sidecar, hidden
    // list) comes from the one pass, and plain files are not statted; their other answers come
    // from the disk.
    QList<FolderItem> childrenToDelete() const;
    // This item with a snapshot taken now; takeSnapshots gives each item of a list its own.
    FolderItem withSnapshot() const;
    // This item with the snapshot it carries while that still holds, else with one taken now.
    FolderItem withCurrentSnapshot() const;
    static void takeSnapshots(QList<FolderItem>& items);
    // The snapshot while it still holds and has its statx, else nullptr.
    const ItemSnapshot* currentSnapshot() const;
    // The same item answering from the disk again.
    FolderItem withoutSnapshot() const;

    // What the item was when the user picked it (unknown for an item nobody picked): a job's
    // writers refuse the item when its path no longer leads to that object.
    const ItemIdentity& picked() const { return m_picked; }
    // What the item is now, a link not followed: from a snapshot while it holds.
    ItemIdentity identity() const;
    FolderItem pickedAs(const ItemIdentity& identity) const;

    qint64 Length() const;                                 // the data fork; 0 for folders
    qint64 ResourceForkLength() const;                     // 0 without one
    // Dates; nullopt for nil or missing items. A catalog date never set reads as TotalSeconds 0.
    std::optional<Date> CreationDate() const;              // the sidecar's, else the birth time
    std::optional<Date> ModificationDate() const;          // mtime
    std::optional<Date> AccessDate() const;                // atime
    std::optional<Date> AttributeModificationDate() const; // ctime; the kernel keeps it
    std::optional<Date> BackupDate() const;                // the sidecar's
    int setCreationDate(const Date& date) const;
    int setModificationDate(const Date& date) const;
    int setAccessDate(const Date& date) const;
    int setBackupDate(const Date& date) const;

    // The Finder's metadata, kept in the item's sidecar ("._name"). Reads give the neutral
    // value when there is none; writes create the sidecar only when something is to be kept.
    QString MacType() const;                               // "" when none; "fdrp" for an alias to a folder
    QString MacCreator() const;                            // "" when none; "MACS" for an alias to a folder
    int setMacType(const QString& code) const;             // four characters, or "" to clear
    int setMacCreator(const QString& code) const;
    // Type, creator and the hidden extension in one write of the sidecar; what is left out stays.
    int setMacCodes(const std::optional<QString>& type, const std::optional<QString>& creator,
                    std::optional<bool> extensionHidden = std::nullopt) const;
    std::uint16_t finderFlags() const;                     // the alias and invisible bits as the item is
    int setFinderFlags(std::uint16_t flags) const;
    bool Locked() const;
    // Locking also clears every write bit, so the kernel enforces it; unlocking gives the
    // owner's write bit back.
    int setLocked(bool locked) const;
    QString comment() const;
    int setComment(const QString& comment) const;
    bool extensionHidden() const;
    int setExtensionHidden(bool hidden) const;
    // The resource fork, kept in the sidecar. OpenResourceFork: nullptr without a fork (-39)
    // or when it is damaged. CreateResourceFork starts an empty fork that replaces any old
    // one when it is closed; fileType is not recorded (see CreateBinaryFile).
    std::unique_ptr<ItemResourceFork> OpenResourceFork(int* error = nullptr) const;
    std::unique_ptr<ItemResourceFork> CreateResourceFork(const QString& fileType, int* error = nullptr) const;
    bool isResourceForkOpen() const;
    QByteArray resourceForkBytes() const;
    int setResourceForkBytes(const QByteArray& bytes) const;   // refused (-45) while locked
    // The whole record, for callers that change several values at once.
    int readMetadata(MacMetadata& metadata) const;
    // Whether the sidecar reads (0, else readMetadata's code), from a snapshot while it holds.
    int metadataError() const;
    int writeMetadata(const MacMetadata& metadata) const;

    // Result codes; 0 when done.
    int Delete() const;                                    // a file, or an empty folder
    int CreateAsFolder() const;
    int CopyFileTo(const FolderItem& folder) const;        // never replaces an existing item
    // A copy of the item at target, which must not exist yet: data, sidecar, mode and dates,
    // a folder with everything in it. Whole or not at all: a failure leaves nothing at target.
    int CopyTo(const FolderItem& target) const;
    // An alias (a symbolic link to this item's absolute path) at alias, which must not exist.
    int makeAliasAt(const FolderItem& alias) const;
    // Rename and move never replace an existing item; the sidecar and the .hidden line go along,
    // or nothing moves (-37 when "._" + the new name would be too long for the sidecar).
    // A new name the file system takes for this very item (a case-only change on a case-folding
    // file system) goes through a unique temporary name.
    int renameTo(const QString& newName, FolderItem* renamed = nullptr) const;
    // Both names lead to one file, aliases not followed: the same item under a case-folding
    // file system's other spelling, or a hard link.
    bool isSameEntryAs(const FolderItem& other) const;
    int moveTo(const FolderItem& folder, FolderItem* moved = nullptr) const;
    // Swaps the two items' contents and sidecars; each keeps its name and place. Two names of
    // one file are refused (-50).
    int exchangeWith(const FolderItem& other) const;
    // Swaps the two items' contents only: each sidecar stays by its own name, all the time.
    int exchangeDataWith(const FolderItem& other) const;

    // Streams: nullptr when the file cannot be opened, with the result code in error.
    std::unique_ptr<BinaryStream> OpenAsBinaryFile(bool write = false, int* error = nullptr) const;
    // A new file (replacing an old one when the stream closes). fileType "TEXT", "any" or a
    // registered type: Linux files carry no type, so no type is recorded for them.
    std::unique_ptr<BinaryStream> CreateBinaryFile(const QString& fileType, int* error = nullptr) const;
    std::unique_ptr<TextInputStream> OpenAsTextFile(int* error = nullptr) const;
    std::unique_ptr<TextOutputStream> AppendToTextFile(int* error = nullptr) const;
    std::unique_ptr<TextOutputStream> CreateTextFile(int* error = nullptr) const;

    // Lookups. HFS paths: "Volume:Folder:Name", ":" separating, "/" in a component standing
    // for ":" in the name; "" is the application's folder, a path starting with ":" or
    // holding no ":" is relative to it.
    static FolderItem GetFolderItem(const QString& hfsPath);
    static FolderItem GetTrueFolderItem(const QString& hfsPath);
    static FolderItem ApplicationFolder();
    // Tests point the application's folder at a temporary folder; "" restores it.
    static void setApplicationFolderForTesting(const QString& folder);
    static FolderItem PreferencesFolder();                 // XDG_CONFIG_HOME
    static FolderItem DesktopFolder();
    static int VolumeCount();
    static FolderItem Volume(int index);                   // from 0; the startup volume first

    // The name the startup volume "/" goes by.
    static QString startupVolumeName();

    friend bool operator==(const FolderItem& a, const FolderItem& b) { return a.m_path == b.m_path; }

private:
    explicit FolderItem(const QByteArray& path) : m_path(path) {}
    // The snapshot while it still holds, statted or not: for the answers every snapshot has.
    const ItemSnapshot* listedSnapshot() const;
    QList<FolderItem> childrenListed(bool forRemoval) const;
    // The sidecar's metadata: from a current snapshot, else read into scratch; error as readMetadata.
    const MacMetadata& metadataNow(std::optional<MacMetadata>& scratch, int& error) const;
    static FolderItem lookup(const QString& hfsPath, bool resolveAliases);
    // Reads the sidecar, lets change alter it and writes it back.
    int updateMetadata(const std::function<void(MacMetadata&)>& change) const;
    QString codeOf(bool creator) const;
    int exchange(const FolderItem& other, bool withSidecars) const;

    QByteArray m_path;
    std::shared_ptr<const ItemSnapshot> m_snapshot;
    ItemIdentity m_picked;
};
