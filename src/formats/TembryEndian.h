#pragma once

#include <cstdint>

// The two byte swaps that give ParseBlock its little-endian mode. Unsigned 32-bit types carry
// the values, so the whole range 0 to 4,294,967,295 survives the trip.
namespace TembryEndian {

// The low 16 bits of x with their two bytes exchanged.
constexpr std::uint32_t SESwapUShort(std::uint32_t x)
{
    return ((x & 0xFFu) << 8) | ((x >> 8) & 0xFFu);
}

// The four bytes of x in reverse order.
constexpr std::uint32_t SESwapULong(std::uint32_t x)
{
    return ((x & 0xFFu) << 24) | ((x & 0xFF00u) << 8) | ((x >> 8) & 0xFF00u) | (x >> 24);
}

}
