#pragma once

#include "formats/ImageBudget.h"

#include <QByteArrayView>
#include <QImage>

// A JPEG 2000 picture, a JP2 file or a bare codestream, through OpenJPEG: its first (or only)
// grey, grey-and-alpha, RGB or RGBA image at full resolution, each component scaled to 8 bits.
namespace Jpeg2000Image {

// True when head starts with the JP2 signature box or a codestream's SOC and SIZ markers.
bool hasHeader(QByteArrayView head);
// 0 with the picture in out; kNoImageDecoder when OpenJPEG cannot read it or it has a layout
// of components we do not show, the budget's code for a size past it (checked before the
// pixels are decoded). out keeps what it held on failure.
int decode(QByteArrayView bytes, const ImageBudget& budget, QImage& out);

}
