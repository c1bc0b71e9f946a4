#pragma once

#include "multimedia/Picture.h"

#include <QImage>
#include <QtGlobal>

// The picture view's copies to the clipboard. A copy is made whole in memory, so it has a pixel
// budget: a copy over it, or one whose memory cannot be had, is not made.
namespace ScrollCanvasCopy {

inline constexpr qint64 kPixelBudget = 256LL * 1000 * 1000;

// The pixel size of the whole image at a zoom: trunc(opw x zoom / diff) by trunc(oph x zoom /
// diff); 0 on a side that is not a positive finite size or lies beyond int.
QSize zoomedSize(int opw, int oph, double zoom, double diffw, double diffh);

// original scaled to fill size, as a new 32-bit picture; a null image when the size is empty or
// over the budget, or the memory was not there.
QImage scaledCopy(const QImage& original, QSize size, qint64 budget = kPixelBudget);

// original itself as it shows; a null image over the budget or without memory.
QImage fullCopy(const PictureRef& original, qint64 budget = kPixelBudget);

// Puts image on the system clipboard; false (and the clipboard untouched) for a null image.
bool putOnClipboard(const QImage& image);

}
