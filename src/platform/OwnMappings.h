#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// While a long document comes in, the blocks of kBytes and more that its growing text and tables
// take on the window's thread are mappings of their own. glibc serves such a block from a free
// stretch between the blocks its heap still holds before it maps one, and a block in the heap
// that outgrows its room is copied to a new place: onto pages given back, where the copy first
// faults every page in (8 MB of a document's text held the window 20 ms). A mapping of its own
// grows by remapping, without a copy. The stretches free when this is made are held by blocks of
// their own, never written, so their pages stay given back, until it goes; those freed later
// still have their pages in and are left to the document's small blocks. Without glibc's heap
// (a sanitizer's allocator) it holds nothing.
class OwnMappings {
public:
    // What the program makes a mapping of its own (FreedMemory::setUp).
    static constexpr std::size_t kBytes = std::size_t(1) << 20;

    OwnMappings();
    ~OwnMappings();
    OwnMappings(const OwnMappings&) = delete;
    OwnMappings& operator=(const OwnMappings&) = delete;

    std::size_t held() const { return m_blocks.size(); }

private:
    std::vector<void*> m_blocks;
};
