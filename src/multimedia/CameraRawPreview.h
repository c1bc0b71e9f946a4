#pragma once

#include "formats/ImageBudget.h"

#include <QByteArrayView>
#include <QImage>

// The preview a camera stored in its raw file, through libraw (in the media module): a JPEG (decoded under the
// reader's allocation limit) or a bitmap. The raw data itself is never developed.
namespace CameraRawPreview {

// True when head starts like a raw file libraw may know (TIFF-based, Olympus, Panasonic,
// Fujifilm, Canon's ISO-based CR3); a guess that only confirms a file named for one.
bool looksLikeRaw(QByteArrayView head);
// 0 with the preview in out; kNoImageDecoder when the file holds no preview libraw reads,
// kDamagedFork when libraw cannot open it, the budget's code for a preview past it;
// kNoImageDecoder as well when the media module cannot be loaded.
int decode(QByteArrayView bytes, const ImageBudget& budget, QImage& out);

}
