#pragma once

#include <cstdint>

// The four-byte types of the QuickTime atoms the program reads or writes (first byte highest).
namespace QuickTimeAtomType {

inline constexpr std::uint32_t kFileType = 0x66747970;         // 'ftyp'
inline constexpr std::uint32_t kQuickTime = 0x71742020;        // 'qt  ', the brand in 'ftyp'
inline constexpr std::uint32_t kMovie = 0x6D6F6F76;            // 'moov'
inline constexpr std::uint32_t kMovieHeader = 0x6D766864;      // 'mvhd'
inline constexpr std::uint32_t kCompressedMovie = 0x636D6F76;  // 'cmov'
inline constexpr std::uint32_t kUserData = 0x75647461;         // 'udta'
inline constexpr std::uint32_t kTrack = 0x7472616B;            // 'trak'
inline constexpr std::uint32_t kTrackHeader = 0x746B6864;      // 'tkhd'
inline constexpr std::uint32_t kEdits = 0x65647473;            // 'edts'
inline constexpr std::uint32_t kMedia = 0x6D646961;            // 'mdia'
inline constexpr std::uint32_t kHandler = 0x68646C72;          // 'hdlr'
inline constexpr std::uint32_t kMediaInfo = 0x6D696E66;        // 'minf'
inline constexpr std::uint32_t kDataInfo = 0x64696E66;         // 'dinf'
inline constexpr std::uint32_t kSampleTable = 0x7374626C;      // 'stbl'
inline constexpr std::uint32_t kChunkOffsets = 0x7374636F;     // 'stco'
inline constexpr std::uint32_t kChunkOffsets64 = 0x636F3634;   // 'co64'

}
