#pragma once

#include <QByteArrayView>

#include <cstdint>

// A PNG's pixel density, from the chunks before its first image data:
//   signature 89 "PNG" 0D 0A 1A 0A; chunks: length u32, type (4 bytes), data, CRC u32, all
//   big-endian; "pHYs": pixels per unit x u32, y u32, unit u8 (1 the metre, 0 the aspect only).
//   A pHYs chunk stands before the first "IDAT", so the walk ends there.
struct PngDensity {
    bool found = false;         // a pHYs chunk stands before the image data
    std::uint32_t x = 0, y = 0;
    int unit = 0;

    // Pixels per metre on both axes; false when the file states none (no chunk, the aspect
    // only, a zero density).
    bool perMetre() const { return found && unit == 1 && x > 0 && y > 0; }

    static constexpr int kNotPng = -9001;
    // 0 once the walk reached a pHYs chunk, the image data or the end chunk; kNotPng for bytes
    // without the signature; kDamagedFork when the bytes end before them (bytes that are only
    // a file's head may end there) or a pHYs chunk is too short.
    static int read(QByteArrayView bytes, PngDensity& out);
};
