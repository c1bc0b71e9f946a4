#pragma once

#include <QByteArray>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>
#include <set>
#include <utility>

// What items hold on disk, walked physically: links are counted as themselves and never
// followed, other mounts are not entered, and a file with several names is counted once.
// An item's sidecar ("._name" beside it) is its resource fork, not a file of its own.
struct TreeSize {
    std::uint64_t physicalData = 0;       // st_blocks * 512 of files and links
    std::uint64_t physicalResource = 0;   // st_blocks * 512 of sidecars
    std::uint64_t logicalData = 0;        // st_size of files and links
    std::uint64_t logicalResource = 0;    // resource-fork length in the sidecars
    std::uint64_t items = 0;              // every entry, the item walked included, sidecars not
    std::uint64_t unreadable = 0;         // folders or entries that could not be read: not counted
};

// One walker per count: it remembers the files with several names it has met, so they count
// once over all the items it adds.
class TreeSizeWalker {
public:
    // cancel is read at every entry; it must outlive the walker.
    explicit TreeSizeWalker(const std::atomic<bool>& cancel) : m_cancel(cancel) {}

    // Give up (kTimedOut) once the walk runs past deadline.
    void setDeadline(std::chrono::steady_clock::time_point deadline) { m_deadline = deadline; }

    static constexpr int kTimedOut = 1;

    // Adds the item at path (a file, a link, or a folder with all it holds) and its own sidecar
    // to sizes. 0 also when cancelled (the sums are then partial); kTimedOut; or the result code
    // of the item itself not being there or not readable.
    int add(const QByteArray& path, TreeSize& sizes);

private:
    class Walk;
    bool countedBefore(std::uint64_t device, std::uint64_t inode, std::uint64_t links);

    const std::atomic<bool>& m_cancel;
    std::optional<std::chrono::steady_clock::time_point> m_deadline;
    std::set<std::pair<std::uint64_t, std::uint64_t>> m_linkedSeen;   // (device, inode) of files with several names
};
