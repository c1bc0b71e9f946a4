#pragma once

#include "items/MacMetadata.h"

#include <QByteArray>
#include <QList>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <utility>

// What one look at an item saw: one statx, one read of its sidecar and whether its folder's
// .hidden lists it. A FolderItem that carries a snapshot answers its getters from it for as long
// as the program has written nothing through the file layer since it was taken that could
// change the answers (the item, its sidecar, its folder's list, or anything when a writer cannot
// say what it touched); then the getters look at the disk again.
class ItemSnapshot {
public:
    // What the snapshot's statx asks for: enough for every getter and for a catalog record.
    static constexpr unsigned kStatMask = STATX_BASIC_STATS | STATX_BTIME | STATX_MNT_ID;

    // How much a folder's listing looks at: everything, or for a removal only what deleting
    // needs (plain files the listing names as such are not statted: see statted).
    enum class Listing { everything, forRemoval };

    // The item at path, or every child of a folder (name order, bookkeeping left out) in one
    // pass: one listing, the folder's .hidden once, sidecars opened only where the listing has one.
    static std::shared_ptr<const ItemSnapshot> take(const QByteArray& path);
    static QList<std::pair<QByteArray, std::shared_ptr<const ItemSnapshot>>> takeChildren(
        const QByteArray& folder, int* error, Listing listing = Listing::everything);

    // Still what the disk holds as far as the program knows: nothing was written since.
    bool isCurrent() const;

    // Every writer in the file layer tells after it has changed something on disk: the item at
    // path, and at otherPath when given (and so their folders; a sidecar's item; every item for a
    // folder's .hidden), or anything at all.
    static void invalidate(const QByteArray& path, const QByteArray& otherPath = {});
    static void invalidateAll();
    // Tells on leaving a scope, so every return of a writer counts; no path: anything.
    class AfterWrite {
    public:
        AfterWrite() = default;
        explicit AfterWrite(const QByteArray& path, const QByteArray& otherPath = {}) : m_path(path), m_otherPath(otherPath) {}
        ~AfterWrite();
        AfterWrite(const AfterWrite&) = delete;
        AfterWrite& operator=(const AfterWrite&) = delete;

    private:
        QByteArray m_path;
        QByteArray m_otherPath;
    };

    // Asked of the disk now: whether path is a volume (a mount point holding user files), and
    // the ID a folder's children give as MacDirID (0 when it is no folder).
    static bool isVolumePath(const QByteArray& path);
    static qint64 folderIdOf(const QByteArray& folder);

    int statError = 0;               // errno of the statx, 0 when it worked
    // false: no statx was made; info holds only the kind the listing gave (a plain file), and
    // only the kind, existence, sidecar and hidden-list answers come from this snapshot.
    bool statted = true;
    struct statx info {};            // the item itself; a link is not followed
    bool linkToFolder = false;       // a link whose target is a folder
    bool volume = false;
    bool folderIdKnown = false;      // a listing knows its folder's ID; one item alone does not
    qint64 folderId = 0;             // what MacDirID answers
    bool hasSidecar = true;          // a "._name" stood beside it (alone, an item may have one)
    ino_t sidecarInode = 0;          // its inode as the folder's listing gave it; 0 when not known
    int metadataError = 0;           // Sidecar::read's answer
    MacMetadata metadata;
    bool listedHidden = false;       // the folder's .hidden names it

    // What readers learn from the file's content, kept with this look so the disk is asked once
    // per look however many readers (icon paints, the kind, the info list) ask: the file's first
    // bytes (readable false for what is no plain file or did not open), and whether this
    // process may run it. The first asker's read answers; later askers get what it kept.
    struct Head {
        bool readable = false;
        QByteArray bytes;
    };
    Head head(const std::function<Head()>& read) const;
    bool runnable(const std::function<bool()>& ask) const;

    bool exists() const { return statError == 0; }
    bool isDirectory() const { return exists() && S_ISDIR(info.stx_mode); }
    bool isLink() const { return exists() && S_ISLNK(info.stx_mode); }

private:
    QByteArray m_path;
    std::uint64_t m_pathHash = 0;   // what the table of writes knows m_path by
    std::uint64_t m_generation = 0;
    // The count of writes at which it was last found current: asked again before the next
    // write, the answer stands without a look at the table.
    mutable std::atomic<std::uint64_t> m_currentAt{0};
    mutable std::mutex m_contentLock;
    mutable std::optional<Head> m_head;
    mutable std::optional<bool> m_runnable;
};
