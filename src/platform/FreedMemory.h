#pragma once

#include <functional>

// Memory the program frees goes back to the system. glibc keeps what a process freed for its
// next allocations: the free top of each thread's heap, up to a threshold that rises with every
// big block freed, and every free page between the blocks still in use. setUp fixes the
// thresholds, so a heap's free top goes back as it is freed and a big block is a mapping of its
// own, unmapped when freed; the free pages between blocks go back once the program has been
// quiet for a while after it let go of something big (the item it showed).
namespace FreedMemory {

// Blocks of this size and more are mappings of their own; a heap keeps at most this much free
// at its top.
inline constexpr int kOwnMappingBytes = 1 << 20;
inline constexpr int kKeptTopBytes = 1 << 20;
// How long no new call of giveBackSoon must come before the free pages go back.
inline constexpr int kQuietMs = 1000;

// Once, first thing in the process.
void setUp();

// What a display held was let go: the free pages go back, on a thread of their own, once no
// further call came for kQuietMs. Called on the window thread.
void giveBackSoon();

// What hands the pages back (the allocator's trim of every heap); tests put their own, an
// empty one puts the allocator's back.
using GiveBack = std::function<void()>;
void setGiveBack(GiveBack giveBack);

}
