#pragma once

#include "formats/ImageBudget.h"

#include <QByteArrayView>
#include <QImage>

// An SGI (Iris RGB) picture: a 512-byte big-endian header, then the channels one after
// another, each as rows from the bottom up, plain or run-length coded:
//   0 magic 474   2 storage (0 plain, 1 runs)   3 bytes per channel value (1 or 2)
//   4 dimension   6 width   8 height   10 channels   104 colour map (0: plain pixels)
// Coded files hold a table of row offsets and one of row lengths (height x channels 32-bit
// values each) after the header. Channels: 1 grey, 2 grey and alpha, 3 RGB, 4 RGBA; 16-bit
// values keep their high byte.
namespace SgiImage {

bool hasHeader(QByteArrayView head);
// 0 with the picture in out; kDamagedFork for rows that end early or point outside the file,
// kNoImageDecoder for a layout it does not read, the budget's code for a size past it. out
// keeps what it held on failure.
int decode(QByteArrayView bytes, const ImageBudget& budget, QImage& out);

}
