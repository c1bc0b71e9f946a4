#pragma once

#include <QByteArray>
#include <QImage>

// Writes a picture as a version 2 QuickDraw picture (PICT, without the 512-byte file header)
// holding one DirectBitsRect opcode: 32-bit pixels, one row per line packed as red, green and
// blue planes with PackBits (pack type 4); rows narrower than 8 bytes go out unpacked, as
// QuickDraw stores them. Transparency is dropped onto white. Pictures wider or higher than
// the picture's 16-bit coordinates hold, or empty ones, give an empty array.
namespace PictWriter {

inline constexpr int kLargestSide = 0x3FFF / 4;   // the row byte count keeps 14 bits

QByteArray encode(const QImage& image);

}
