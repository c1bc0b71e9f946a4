#include "platform/OwnMappings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

// A heap this big would be a fault of its own; the holding stops there.
constexpr std::size_t kMostBlocks = 16384;

// Where the heap begins: it never moves. 0 when the process has none.
std::uintptr_t heapStart()
{
    static const std::uintptr_t start = [] {
        std::uintptr_t found = 0;
        if (FILE* maps = std::fopen("/proc/self/maps", "re")) {
            char line[512];
            while (std::fgets(line, sizeof line, maps)) {
                if (std::strstr(line, "[heap]")) {
                    found = std::strtoull(line, nullptr, 16);
                    break;
                }
            }
            std::fclose(maps);
        }
        return found;
    }();
    return start;
}

// In the heap, not a mapping of its own: between its start and its end now.
bool inHeap(const void* block)
{
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t start = heapStart();
    return start != 0 && at >= start && at < reinterpret_cast<std::uintptr_t>(sbrk(0));
}

}

OwnMappings::OwnMappings()
{
    // The first block that is a mapping of its own says no stretch is left.
    while (m_blocks.size() < kMostBlocks) {
        void* block = std::malloc(kBytes);
        if (!block)
            return;
        if (!inHeap(block)) {
            std::free(block);
            return;
        }
        try {
            m_blocks.push_back(block);
        } catch (...) {
            std::free(block);
            return;
        }
    }
}

OwnMappings::~OwnMappings()
{
    for (void* block : m_blocks)
        std::free(block);
}
