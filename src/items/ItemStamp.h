#pragma once

#include <QByteArray>

#include <cstdint>

struct stat;

// What tells whether an item on disk changed between two looks: its identity (device, inode),
// its content and attribute change times to the nanosecond and its size, for the item itself,
// for what a symbolic link points to, and for its sidecar, which holds its Finder metadata. Taken fresh each time, never from a snapshot,
// since other programs' writes are what it is for. Two stamps compare equal only when nothing
// of that moved; the clock is not consulted, so a time in the future or one set back hides no
// change.
struct ItemStamp {
    struct Fields {
        bool exists = false;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t mtimeSec = 0;
        std::uint32_t mtimeNsec = 0;
        std::int64_t ctimeSec = 0;
        std::uint32_t ctimeNsec = 0;
        std::int64_t size = 0;
        friend bool operator==(const Fields&, const Fields&) = default;
    };
    Fields own;          // the item itself (a link's own)
    Fields target;       // what a link points to; the item again for anything else
    Fields sidecar;      // its "._name"; not existing while it has none

    bool exists() const { return own.exists; }
    // The same file-system object as other, whatever became of its times.
    bool sameObject(const ItemStamp& other) const
    {
        return own.exists && other.own.exists && own.device == other.own.device && own.inode == other.own.inode;
    }
    friend bool operator==(const ItemStamp&, const ItemStamp&) = default;

    static ItemStamp of(const QByteArray& path);
    // One look at path alone: the link itself, or with followLinks what it points to. What
    // keeps any file's contents cached (a folder's ".hidden" list) compares these.
    static Fields fieldsOf(const QByteArray& path, bool followLinks);
    // The same fields of an answer stat gave (an open file's, say).
    static Fields fieldsOf(const struct stat& status);
};
