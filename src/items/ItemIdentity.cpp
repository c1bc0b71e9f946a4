#include "items/ItemIdentity.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <utility>

namespace {

using Key = std::pair<std::uint64_t, std::uint64_t>;

// Each file the program put in place, by device and inode, and the first file of its line of
// replacements: comparing the two ends' first files needs no walk along the line.
constexpr qsizetype kRememberedReplacements = qsizetype(1) << 20;
QMutex replacementsMutex;
QHash<Key, Key> firstOf;

Key firstFileOf(const Key& file)
{
    return firstOf.value(file, file);
}

}

ItemIdentity ItemIdentity::of(const QByteArray& path)
{
    struct stat status {};
    if (path.isEmpty() || ::lstat(path.constData(), &status) != 0)
        return {};
    return of(status);
}

ItemIdentity ItemIdentity::of(const struct stat& status)
{
    ItemIdentity identity;
    identity.m_device = status.st_dev;
    identity.m_inode = status.st_ino;
    identity.m_known = true;
    identity.m_link = S_ISLNK(status.st_mode);
    const QMutexLocker lock(&replacementsMutex);
    identity.m_firstInode = firstFileOf({identity.m_device, identity.m_inode}).second;
    return identity;
}

bool ItemIdentity::standsFor(const ItemIdentity& now) const
{
    if (!m_known || !now.m_known || m_link != now.m_link)
        return false;
    if (m_device != now.m_device)
        return false;
    return m_inode == now.m_inode || m_firstInode == now.m_firstInode;
}

void ItemIdentity::replaced(const struct stat& was, const struct stat& made)
{
    if (was.st_dev != made.st_dev)
        return;
    const QMutexLocker lock(&replacementsMutex);
    // Reached only after about a million replacements in one run: a job over items picked before
    // then refuses those the program rewrote, and nothing is written through a link.
    if (firstOf.size() >= kRememberedReplacements)
        firstOf.clear();
    firstOf.insert({made.st_dev, made.st_ino}, firstFileOf({was.st_dev, was.st_ino}));
}
