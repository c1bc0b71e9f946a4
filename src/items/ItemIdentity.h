#pragma once

#include <QByteArray>

#include <cstdint>
#include <sys/stat.h>

// Which file-system object an item was when the user picked it: its device and inode, a
// symbolic link taken as itself. A job's writers compare it with what the item's path leads to
// before they write, so a file swapped for a link (or for another file) since is refused, never
// written through. New data the program itself puts in place are a new inode: such a
// replacement is remembered, and the new file stands for the one it replaced.
class ItemIdentity {
public:
    ItemIdentity() = default;   // unknown: nothing to compare with

    // The object at path itself, a link not followed; unknown when there is none.
    static ItemIdentity of(const QByteArray& path);
    static ItemIdentity of(const struct stat& status);

    bool isKnown() const { return m_known; }
    bool isLink() const { return m_link; }

    // Whether now is this object, or one the program has put in its place since.
    bool standsFor(const ItemIdentity& now) const;

    // The program put made where was stood (new data in a new inode).
    static void replaced(const struct stat& was, const struct stat& made);

    // The same object: device, inode and link-or-not.
    friend bool operator==(const ItemIdentity& a, const ItemIdentity& b)
    {
        return a.m_known == b.m_known && a.m_device == b.m_device && a.m_inode == b.m_inode && a.m_link == b.m_link;
    }

private:
    std::uint64_t m_device = 0;
    std::uint64_t m_inode = 0;
    // The first file of the line of replacements this object belonged to when it was looked at.
    // Taken then, because an inode the program freed can come back as another item's new file.
    std::uint64_t m_firstInode = 0;
    bool m_known = false;
    bool m_link = false;
};
