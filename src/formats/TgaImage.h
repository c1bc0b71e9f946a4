#pragma once

#include "formats/ImageBudget.h"

#include <QByteArrayView>
#include <QImage>

// A Truevision TGA picture, with or without the version 2.0 footer: an 18-byte little-endian
// header, the image id, the colour map, then the pixels, plain or run-length coded:
//   0 id length   1 colour-map type (0 none, 1 present)   2 image type (1 mapped, 2 true
//   colour, 3 grey; 9, 10, 11 the same run-length coded)   3 first map entry   5 map length
//   7 map entry bits   12 width   14 height   16 pixel bits   17 descriptor (bits 0-3 alpha
//   bits, bit 4 right to left, bit 5 top to bottom)
// Pixels are BGR(A) bytes; 15- and 16-bit pixels are 5 bits a channel. A run packet's first
// byte is 0x80 plus the count minus one, followed by one pixel; a raw packet's is the count
// minus one, followed by its pixels. The file says nothing of its format at its start: the
// header is only plausible, so a file is read as TGA for its name.
namespace TgaImage {

bool hasHeader(QByteArrayView head);
// 0 with the picture in out; kDamagedFork for pixels that end early, kNoImageDecoder for a
// layout it does not read, the budget's code for a size past it. out keeps what it held on
// failure.
int decode(QByteArrayView bytes, const ImageBudget& budget, QImage& out);

}
