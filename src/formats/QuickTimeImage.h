#pragma once

#include "formats/ImageBudget.h"

#include <QByteArrayView>
#include <QImage>

#include <cstdint>

// A QuickTime image file ('.qtif'): atoms of size u32 and type[4], among them 'idsc' (the
// image description) and 'idat' (the compressed data it describes).
//   image description: size i32, codec type[4], 24 bytes, width i16 at 32, height i16 at 34,
//   resolutions u32 at 36 and 40 (dots per inch, 16.16 fixed point), data size i32 at 44,
//   frame count, name[32], depth i16 at 82, colour table id
// The picture takes the description's resolutions; where they are 0, 72 dpi.
// Codecs read: 'jpeg' (through Qt's JPEG reader) and 'raw ' of 24 or 32 bits; any other
// answers kNoImageDecoder. Every picture fits into the budget before it is made (else kOutOfMemory);
// damage answers kDamagedFork. out is touched only on success.
class QuickTimeImage {
public:
    static constexpr qsizetype kDescriptionSize = 86;

    // The head of a QuickTime image file: its first atom is one of the image file's own.
    static bool hasHeader(QByteArrayView head);
    static int decode(QByteArrayView bytes, const ImageBudget& budget, QImage& out);
    // A description and the data after it, as a file or a PICT's compressed picture holds them.
    static int decodeDescribed(QByteArrayView description, QByteArrayView data, const ImageBudget& budget,
                               QImage& out);
    // A JPEG through Qt's reader, its size checked before it decodes.
    static int decodeJpeg(QByteArrayView data, const ImageBudget& budget, QImage& out);
};
