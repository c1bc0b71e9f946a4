#pragma once

#include "items/FolderItem.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

// Deletes an item and, for a folder, everything in it, depth first, and stops at the first
// failure. The folders directly inside the top folder are emptied on a few threads at once:
// each unlink waits on the file system, and folders apart do not wait for each other. One
// thread alone empties each folder (so each hidden-names list has one writer); the top folder's
// own items, the emptied folders themselves and the cancel check stay on the caller's thread.
class TreeDeletion {
public:
    // unlock: locked items are unlocked and deleted. volume: the top's volume; a folder on
    // another one is not emptied.
    TreeDeletion(bool unlock, int volume) : m_unlock(unlock), m_volume(volume) {}

    // 0, -1 when cancelled, or the first failure, whose item failed names (nothing was deleted
    // after it was seen, bar what other threads had under way).
    int run(const FolderItem& top, FolderItem& failed);

private:
    int deleteItem(const FolderItem& item, bool onCaller);
    int deleteChildren(const QList<FolderItem>& children, bool onCaller);
    // Empties the queued folders on threads of its own while the caller deletes the rest.
    int deleteAcross(const QList<FolderItem>& folders, const QList<FolderItem>& others);
    void work();
    bool stopped(bool onCaller);
    int fail(const FolderItem& item, int error);

    const bool m_unlock;
    const int m_volume;
    std::atomic<bool> m_stop{false};
    bool m_cancelled = false;              // the caller's own
    std::mutex m_mutex;
    std::condition_variable m_drained;
    std::deque<FolderItem> m_queue;
    int m_underWay = 0;
    int m_error = 0;                       // the first failure, and its item
    FolderItem m_failed;
};
