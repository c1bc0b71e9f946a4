#pragma once

#include "formats/ImageBudget.h"

#include <QByteArrayView>
#include <QImage>

// A PCX picture: a 128-byte little-endian header, then the scan lines, each plane's bytes one
// after another, run-length coded (a byte of 0xC0 + n repeats the next byte n times):
//   0  0x0A   1 version   2 encoding (1 runs, 0 none)   3 bits per pixel per plane
//   4  x min, y min, x max, y max (16 bits each)          16 a 16-colour palette (48 bytes)
//   65 planes   66 bytes per plane line (16 bits)
// 8-bit single-plane pictures end in 0x0C and a 256-colour palette of 768 bytes.
// Read: 1-bit (1 to 4 planes), 4-bit and 8-bit palettes, 8-bit 3-plane RGB and 4-plane RGBA.
namespace PcxImage {

// True when head starts with a PCX header of a kind this decoder knows.
bool hasHeader(QByteArrayView head);
// 0 with the picture in out; kDamagedFork for a file that ends before its pixels or palette,
// kNoImageDecoder for a layout it does not read, the budget's code for a size past it. out
// keeps what it held on failure.
int decode(QByteArrayView bytes, const ImageBudget& budget, QImage& out);

}
