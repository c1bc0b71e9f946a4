#pragma once

#include "formats/ImageBudget.h"

#include <QByteArrayView>
#include <QImage>

// A MacPaint picture: 576 x 720 one-bit pixels (1 black). A 512-byte header (a 32-bit
// version of 0, 2 or 3, 38 fill patterns, padding), then 720 rows of 72 bytes, PackBits coded
// (n < 128: n + 1 bytes follow; n > 128: the next byte 257 - n times; 128 is skipped).
// Files copied off a Mac may start with a 128-byte MacBinary header of type 'PNTG'.
namespace MacPaintImage {

inline constexpr int kWidth = 576;
inline constexpr int kHeight = 720;

// True when head starts with a MacBinary header naming a MacPaint document.
bool hasMacBinaryHeader(QByteArrayView head);
// True when head (after a MacBinary header, if any) starts with a MacPaint version number.
bool hasHeader(QByteArrayView head);
// 0 with the picture in out; kDamagedFork when the rows end early, the budget's code when
// the picture is past it. out keeps what it held on failure.
int decode(QByteArrayView bytes, const ImageBudget& budget, QImage& out);

}
