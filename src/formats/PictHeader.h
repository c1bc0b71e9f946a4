#pragma once

#include <QByteArrayView>

// The size and resolution of a PICT picture, found by a byte search in its first bytes instead
// of walking its opcodes:
//   version 2: 00 11 02 FF at m, the header opcode at m + 4, the header at P = m + 6: i16
//     version; -1: P + 4, 8, 12, 16 the integer halves (i16) of the fixed-point box x1, y1, x2,
//     y2 at 72 dpi; -2 (extended): P + 4 and P + 8 the integer halves of the resolutions,
//     P + 12 the source rectangle top, left, bottom, right (i16).
//   version 1: 11 01 at d, the picture frame top, left, bottom, right (i16) in the 8 bytes
//     before it, at 72 dpi.
struct PictHeader {
    static constexpr qsizetype kSearchedBytes = 100000;

    int width = 0, height = 0;
    int xResolution = 0, yResolution = 0;

    // True when a header or a frame was found (only the first kSearchedBytes of bytes are
    // searched); out is then filled, else left alone.
    static bool read(QByteArrayView bytes, PictHeader& out);
};
