// glibc's own heap, never a sanitizer's allocator: this program is built without them.
#include "platform/OwnMappings.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Read from the kernel's own list of the process's mappings.
bool inHeap(const void* block)
{
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    bool found = false;
    if (FILE* maps = std::fopen("/proc/self/maps", "r")) {
        char line[512];
        while (!found && std::fgets(line, sizeof line, maps)) {
            unsigned long long from = 0, to = 0;
            if (std::strstr(line, "[heap]") && std::sscanf(line, "%llx-%llx", &from, &to) == 2)
                found = at >= from && at < to;
        }
        std::fclose(maps);
    }
    return found;
}

// Small blocks of 48 MB and one after them that stays: a free stretch once the rest go.
struct Stretch {
    std::vector<void*> blocks;
    void* kept = nullptr;
    Stretch()
    {
        for (int i = 0; i < 200000; ++i)
            blocks.push_back(std::malloc(240));
        kept = std::malloc(240);
    }
    void free()
    {
        for (void* block : blocks)
            std::free(block);
        blocks.clear();
    }
};

// A 4 MB block grown to 32 MB, as a document's text grows: in the heap or not, at either size.
std::pair<bool, bool> growingBlockInHeap()
{
    void* block = std::malloc(4 << 20);
    const bool first = inHeap(block);
    block = std::realloc(block, 32 << 20);
    const bool grown = inHeap(block);
    std::free(block);
    return {first, grown};
}

}

TEST(OwnMappings, AGrowingBlockIsAMappingOfItsOwnWhileTheFreeStretchesAreHeld)
{
    // As the program sets glibc up.
    mallopt(M_MMAP_THRESHOLD, int(OwnMappings::kBytes));
    mallopt(M_TRIM_THRESHOLD, int(OwnMappings::kBytes));
    Stretch stretch;
    stretch.free();
    // The pages go back, as at the program's quiet moment.
    malloc_trim(0);
    // The fault: the block lands in the stretch and is copied there as it grows.
    ASSERT_EQ(growingBlockInHeap(), std::make_pair(true, true));
    {
        OwnMappings held;
        EXPECT_GE(held.held(), 40u);
        EXPECT_EQ(growingBlockInHeap(), std::make_pair(false, false));
    }
    // Let go with the load: the heap serves from its stretches again.
    EXPECT_EQ(growingBlockInHeap().first, true);
    std::free(stretch.kept);
}
