#pragma once

#include <cstddef>
#include <cstdint>

// Byte <-> Unicode tables of the Mac OS encodings that ICU does not offer. Entries are sorted
// by width, then by their byte value; text is a run of UTF-16 code units in the pool.
namespace MacEncodingTables {

struct Entry {
    std::uint8_t width;      // 1 or 2 bytes
    std::uint16_t bytes;     // the byte, or lead byte << 8 | trail byte
    std::uint16_t offset;    // first code unit in the pool
    std::uint8_t length;     // code units
};

struct Table {
    const Entry* entries;
    std::size_t count;
    const char16_t* pool;
};

extern const Table kMacThai;
extern const Table kMacJapanese;

}
