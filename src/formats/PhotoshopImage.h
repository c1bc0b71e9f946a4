#pragma once

#include "formats/ImageBudget.h"

#include <QByteArrayView>
#include <QImage>

#include <cstdint>

// The merged picture of a Photoshop file (PSD, version 1, or the large form PSB, version 2):
//   '8BPS', version u16, 6 reserved, channels u16, height u32, width u32, depth u16, mode u16
//   colour mode data (u32 length: an indexed file's palette), image resources (u32 length),
//   layers and masks (u32 length; u64 in PSB), then the merged data: compression u16 and
//   each channel's rows in turn, raw or PackBits (a table of row lengths, u16 in PSD and u32
//   in PSB, for every row of every channel first)
// Modes read: bitmap, grayscale, indexed, RGB and CMYK (converted naively), of 1 (bitmap), 8
// or 16 bits; the channel after the colour ones is the picture's transparency. The resolution
// resource (0x03ED) gives the dots per metre. Every picture fits into the budget before it is
// made (else kOutOfMemory); other modes, depths and compressions answer kNoImageDecoder, damage
// kDamagedFork. out is touched only on success.
class PhotoshopImage {
public:
    static constexpr std::uint16_t kResolutionResource = 0x03ED;

    static bool hasHeader(QByteArrayView head);
    static int decode(QByteArrayView bytes, const ImageBudget& budget, QImage& out);
};
